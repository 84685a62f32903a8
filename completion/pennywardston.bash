# bash completion for pennywardston: its options; the loans of the folder for the options that
# take a loan NAME (the folder given on the command line, else PENNYWARDSTON_FOLDER's when it is
# set and not empty, else the current one: the folder the program would work in); commands for
# --printer; folders for FOLDER. Installed as share/bash-completion/completions/pennywardston,
# where bash-completion loads it on first use; without bash-completion, source this file.
#
# The loan names are offered as the loan list shows them (HOUSE), or as file names (HOUSE.MLY,
# HOUSE.DLY) where two loans share a name, and matched without regard to case, as the program
# matches them: "--export h<Tab>" gives HOUSE.

# The loans of folder $1 beginning with $2, in any case, one a line.
_pennywardston_loans() {
    # A loan's name is 1 to 8 characters of a short file name, as the loan list reads them.
    local shape='^[A-Za-z0-9!#$%&'"'"'()@^_`{}~-]{1,8}$'
    local folder=$1 typed=${2^^} file name
    local -A kinds=()
    for file in "$folder"/*.MLY "$folder"/*.DLY; do
        [[ -f $file ]] || continue
        name=${file##*/}
        [[ ${name%.*} =~ $shape ]] || continue
        kinds[${name%.*}]+=" $name"
    done
    for name in "${!kinds[@]}"; do
        # A name two loans share only finds one by its file name.
        if [[ ${kinds[$name]} == " "*" "* ]]; then
            for file in ${kinds[$name]}; do [[ ${file^^} == "$typed"* ]] && echo "$file"; done
        else
            [[ ${name^^} == "$typed"* ]] && echo "$name"
        fi
    done
}

# The long option that "--exp" (or "--export") stands for, when it stands for one alone.
_pennywardston_option() {
    local word=$1 option found=
    shift
    for option; do
        [[ $option == "$word"* ]] || continue
        [[ $option == "$word" ]] && { echo "$option"; return; }
        [[ -n $found ]] && return
        found=$option
    done
    [[ -n $found ]] && echo "$found"
}

_pennywardston() {
    # The options, in the order --help lists them, and those of them that take a loan NAME: one
    # list each (a test holds them to the program's own).
    local options=(--printer --export --schedule --html --every --payment --import --dry-run --columns --skip
                   --reconcile --from --to --year --list --payoff --through --new --balance --rate --escrow --date
                   --daily --check -h --help -V --version)
    local name_options=(--export --schedule --html --import --reconcile --payoff)
    # The tasks that read a FILE, the first word that is no option (FOLDER comes after it), and
    # the one that reads a DATE there.
    local file_options=(--import --reconcile)
    local date_options=(--payoff)
    # --year's first word is a loan's NAME, or a FOLDER alone.
    local year_options=(--year)
    local value_options=(--printer "${name_options[@]}" --every --payment --columns --skip --from --to --year
                         --through --new --balance --rate --escrow --date)
    local long_options=(--printer --export --schedule --html --every --payment --import --dry-run --columns --skip
                        --reconcile --from --to --year --list --payoff --through --new --balance --rate --escrow
                        --date --daily --check --help --version)

    local cur=${COMP_WORDS[COMP_CWORD]} option= prefix= i word folder= operands=0 ended= ended_before= file_task=
    local date_task= year_task=
    COMPREPLY=()

    # Whether the task reads a FILE first: then FOLDER is the second word that is no option.
    for ((i = 1; i < ${#COMP_WORDS[@]}; i++)); do
        ((i == COMP_CWORD)) && continue
        word=${COMP_WORDS[i]}
        [[ $word == -- ]] && break
        [[ $word == --?* ]] || continue
        option=$(_pennywardston_option "${word%%=*}" "${long_options[@]}")
        [[ " ${file_options[*]} " == *" $option "* ]] && file_task=1
        [[ " ${date_options[*]} " == *" $option "* ]] && file_task=1 date_task=1
        [[ " ${year_options[*]} " == *" $option "* ]] && file_task=1 year_task=1
    done

    # The folder: the first word that is neither an option nor an option's value (the second
    # for a task that reads a FILE).
    for ((i = 1; i < ${#COMP_WORDS[@]}; i++)); do
        word=${COMP_WORDS[i]}
        ((i == COMP_CWORD)) && continue
        if [[ -z $ended && $word == -- ]]; then
            ended=1
            ((i < COMP_CWORD)) && ended_before=1
        elif [[ -z $ended && $word == -?* ]]; then
            option=$(_pennywardston_option "${word%%=*}" "${long_options[@]}" -h -V)
            if [[ $word != *=* && " ${value_options[*]} " == *" $option "* ]]; then
                # Its value is the next word, or the word after a lone "=".
                ((i++))
                [[ ${COMP_WORDS[i]} == = ]] && ((i++))
            fi
        elif [[ $word != = ]]; then
            ((operands++ == ${file_task:-0})) && folder=$word
        fi
    done
    [[ $folder == "~"* ]] && folder=$HOME${folder#\~}

    # What the word being completed is the value of: "--export H", "--export=H" (bash splits
    # words at "=", so that is "--export" "=" "H", or "--export" "=" with nothing typed yet).
    option=
    if [[ -z $ended_before ]]; then
        if [[ $cur == --*=* ]]; then
            option=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=}
        elif [[ $cur == = ]] && ((COMP_CWORD >= 2)); then
            option=${COMP_WORDS[COMP_CWORD - 1]} cur=
        elif ((COMP_CWORD >= 3)) && [[ ${COMP_WORDS[COMP_CWORD - 1]} == = ]]; then
            option=${COMP_WORDS[COMP_CWORD - 2]}
        elif ((COMP_CWORD >= 2)); then
            option=${COMP_WORDS[COMP_CWORD - 1]}
            [[ $option == --*=* ]] && option=
        fi
        [[ $option == -?* ]] && option=$(_pennywardston_option "$option" "${long_options[@]}")
    fi

    local replies=()
    if [[ -n $option && " ${name_options[*]} " == *" $option "* ]]; then
        mapfile -t replies < <(_pennywardston_loans "${folder:-${PENNYWARDSTON_FOLDER:-.}}" "$cur")
    elif [[ $option == --printer ]]; then
        mapfile -t replies < <(compgen -c -- "$cur" | sort -u)
    elif [[ $option == --every ]]; then
        mapfile -t replies < <(compgen -W "14-days half-month month" -- "$cur")
    elif [[ -n $option && " ${value_options[*]} " == *" $option "* ]]; then
        replies=()  # an amount, the file's own headers and cells, a date, a year: nothing to offer
    elif [[ -n $date_task ]] && ((operands == 0)); then
        replies=()  # the payoff's DATE
    elif [[ -z $ended_before && $cur == -* ]]; then
        mapfile -t replies < <(compgen -W "${options[*]}" -- "$cur")
    elif [[ -n $year_task ]] && ((operands == 0)); then
        compopt -o filenames 2>/dev/null
        mapfile -t replies < <(_pennywardston_loans "${folder:-${PENNYWARDSTON_FOLDER:-.}}" "$cur"; compgen -d -- "$cur")
    elif [[ -n $file_task ]] && ((operands == 0)); then
        compopt -o filenames 2>/dev/null
        mapfile -t replies < <(compgen -f -- "$cur")
    elif ((operands == ${file_task:-0})); then
        compopt -o filenames 2>/dev/null
        mapfile -t replies < <(compgen -d -- "$cur")
    fi
    COMPREPLY=("${replies[@]/#/$prefix}")
}
complete -F _pennywardston pennywardston
