// kill_at_change LOG N PROGRAM [ARGUMENT...]: runs PROGRAM in the current folder and kills it
// with SIGKILL just before the N-th change it makes to a file of that folder ("N+": just after
// it), for the kill tests.
//
// A change is a system call that would alter what a later start finds in the folder: a write to
// a file of it, a truncation, a creation (an open that may create or truncate, a link, a rename,
// a new folder), a removal, or a new mode or owner. The program's scratch listing LIST.DIR is no
// loan and is left out. Every change is traced with ptrace as the program is about to make it
// and appended to LOG as a line "NUMBER CALL NAME" (e.g. "3 pwrite64 BOAT.MLY"), so LOG is whole
// whenever the program stops. With N above 0 the program, stopped at the entry of change N, is
// killed there: the kernel never carries that call out, so the folder is exactly as changes 1 to
// N - 1 left it. With "N+" it is stopped and killed as change N returns, before it can do anything
// else. With N 0 it runs to its end, and the log lists every change of the run.
//
// Exit status: 0 once the program was killed at change N; otherwise the program's own (128 + n
// after signal n); 77 where this machine refuses to trace (a test then skips); 2 on bad usage.
// The program dies with it if it is itself killed.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stddef.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRefused = 77;
const std::string kScratchListing = "LIST.DIR";

struct Call {
    long number;
    const char* name;
};

// The calls that name their file by a descriptor (argument 0).
const Call kByDescriptor[] = {
    {SYS_write, "write"},         {SYS_pwrite64, "pwrite64"},   {SYS_writev, "writev"},
    {SYS_pwritev, "pwritev"},     {SYS_pwritev2, "pwritev2"},   {SYS_ftruncate, "ftruncate"},
    {SYS_fallocate, "fallocate"}, {SYS_fchmod, "fchmod"},       {SYS_fchown, "fchown"},
};

// A path a call names: the argument that holds it and the one that holds the folder it is
// relative to (-1: the current folder).
struct PathArgument {
    int path;
    int folder;
};

struct PathCall {
    long number;
    const char* name;
    std::vector<PathArgument> paths;
    int flags = -1;  // open and openat: the argument whose O_CREAT or O_TRUNC makes it a change
};

const std::vector<PathCall>& byPath() {
    static const std::vector<PathCall> calls = {
#ifdef SYS_open
        {SYS_open, "open", {{0, -1}}, 1},
#endif
#ifdef SYS_creat
        {SYS_creat, "creat", {{0, -1}}},
#endif
#ifdef SYS_unlink
        {SYS_unlink, "unlink", {{0, -1}}},
#endif
#ifdef SYS_rename
        {SYS_rename, "rename", {{0, -1}, {1, -1}}},
#endif
#ifdef SYS_link
        {SYS_link, "link", {{1, -1}}},
#endif
#ifdef SYS_symlink
        {SYS_symlink, "symlink", {{1, -1}}},
#endif
#ifdef SYS_mkdir
        {SYS_mkdir, "mkdir", {{0, -1}}},
#endif
#ifdef SYS_rmdir
        {SYS_rmdir, "rmdir", {{0, -1}}},
#endif
#ifdef SYS_chmod
        {SYS_chmod, "chmod", {{0, -1}}},
#endif
#ifdef SYS_chown
        {SYS_chown, "chown", {{0, -1}}},
#endif
#ifdef SYS_lchown
        {SYS_lchown, "lchown", {{0, -1}}},
#endif
        {SYS_openat, "openat", {{1, 0}}, 2},
        {SYS_truncate, "truncate", {{0, -1}}},
        {SYS_unlinkat, "unlinkat", {{1, 0}}},
        {SYS_renameat, "renameat", {{1, 0}, {3, 2}}},
        {SYS_renameat2, "renameat2", {{1, 0}, {3, 2}}},
        {SYS_linkat, "linkat", {{3, 2}}},
        {SYS_symlinkat, "symlinkat", {{2, 1}}},
        {SYS_mkdirat, "mkdirat", {{1, 0}}},
        {SYS_fchmodat, "fchmodat", {{1, 0}}},
        {SYS_fchownat, "fchownat", {{1, 0}}},
    };
    return calls;
}

struct Registers {
    long number;
    unsigned long arguments[6];
};

#if defined(__x86_64__)
std::optional<Registers> registersOf(pid_t pid) {
    user_regs_struct regs{};
    if (::ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0) return std::nullopt;
    return Registers{static_cast<long>(regs.orig_rax), {regs.rdi, regs.rsi, regs.rdx, regs.r10, regs.r8, regs.r9}};
}

// Makes the call the tracee is stopped at no call at all, so that nothing of it is carried out
// whatever happens next.
void cancelCall(pid_t pid) {
    ::ptrace(PTRACE_POKEUSER, pid, reinterpret_cast<void*>(offsetof(user_regs_struct, orig_rax)),
             reinterpret_cast<void*>(-1L));
}
#else
#error "kill_at_change reads system call arguments of x86-64 only"
#endif

std::string readString(pid_t pid, unsigned long address) {
    std::string text;
    for (;;) {
        errno = 0;
        const long word = ::ptrace(PTRACE_PEEKDATA, pid, reinterpret_cast<void*>(address + text.size()), nullptr);
        if (errno != 0) return text;
        const char* bytes = reinterpret_cast<const char*>(&word);
        for (std::size_t i = 0; i < sizeof word; ++i) {
            if (bytes[i] == '\0' || text.size() >= PATH_MAX) return text;
            text.push_back(bytes[i]);
        }
    }
}

std::string linkOf(const std::string& procPath) {
    std::error_code error;
    std::string target = fs::read_symlink(procPath, error).string();
    const std::string deleted = " (deleted)";
    if (target.ends_with(deleted)) target.resize(target.size() - deleted.size());
    return target;
}

// The folder a path argument is relative to.
fs::path baseOf(pid_t pid, const Registers& regs, int folderArgument) {
    const std::string proc = "/proc/" + std::to_string(pid);
    if (folderArgument < 0) return linkOf(proc + "/cwd");
    const int descriptor = static_cast<int>(regs.arguments[folderArgument]);
    if (descriptor == AT_FDCWD) return linkOf(proc + "/cwd");
    return linkOf(proc + "/fd/" + std::to_string(descriptor));
}

// The name within `folder` of `path`, "" when it lies elsewhere.
std::string nameIn(const fs::path& folder, const fs::path& path) {
    std::error_code error;
    const fs::path parent = fs::weakly_canonical(path.parent_path(), error);
    if (error || parent != folder) return {};
    return path.filename().string();
}

// The name in `folder` of the file the call the tracee is stopped at would change, "" when it
// changes nothing there; `call` is set to its name.
std::string changedName(pid_t pid, const Registers& regs, const fs::path& folder, const char*& call) {
    for (const Call& byDescriptor : kByDescriptor) {
        if (regs.number != byDescriptor.number) continue;
        call = byDescriptor.name;
        const std::string target =
            linkOf("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(static_cast<int>(regs.arguments[0])));
        if (target.empty() || target[0] != '/') return {};
        return nameIn(folder, target);
    }
    for (const PathCall& byPath : byPath()) {
        if (regs.number != byPath.number) continue;
        call = byPath.name;
        if (byPath.flags >= 0 && (regs.arguments[byPath.flags] & (O_CREAT | O_TRUNC)) == 0) return {};
        for (const PathArgument& argument : byPath.paths) {
            fs::path path = readString(pid, regs.arguments[argument.path]);
            if (path.is_relative()) path = baseOf(pid, regs, argument.folder) / path;
            const std::string name = nameIn(folder, path.lexically_normal());
            if (!name.empty()) return name;
        }
        return {};
    }
    return {};
}

void appendLine(int log, const std::string& line) {
    const std::string text = line + "\n";
    if (::write(log, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::perror("kill_at_change: log");
        std::exit(2);
    }
}

// Kills the program, stopped by its tracer, and waits until it is gone; 0.
int killProgram(pid_t program) {
    ::kill(program, SIGKILL);
    ::ptrace(PTRACE_CONT, program, nullptr, nullptr);
    int waited = 0;
    while (::waitpid(program, &waited, 0) == program && !WIFSIGNALED(waited) && !WIFEXITED(waited)) {
    }
    return 0;
}

int statusOf(int waited) {
    if (WIFEXITED(waited)) return WEXITSTATUS(waited);
    if (WIFSIGNALED(waited)) return 128 + WTERMSIG(waited);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kill_at_change LOG N PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const int log = ::open(argv[1], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) {
        std::perror(argv[1]);
        return 2;
    }
    char* rest = nullptr;
    const long killAt = std::strtol(argv[2], &rest, 10);
    const bool killAfter = std::string(rest) == "+";
    const fs::path folder = fs::current_path();

    const pid_t program = ::fork();
    if (program < 0) {
        std::perror("kill_at_change: fork");
        return 2;
    }
    if (program == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kRefused);
        ::raise(SIGSTOP);
        ::execv(argv[3], argv + 3);
        _exit(127);
    }

    int waited = 0;
    if (::waitpid(program, &waited, 0) != program || !WIFSTOPPED(waited)) {
        const int status = statusOf(waited);
        if (status == kRefused) std::fprintf(stderr, "kill_at_change: this machine refuses ptrace\n");
        return status;
    }
    const long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL;
    if (::ptrace(PTRACE_SETOPTIONS, program, nullptr, reinterpret_cast<void*>(options)) != 0) {
        std::perror("kill_at_change: ptrace");
        ::kill(program, SIGKILL);
        return kRefused;
    }

    long changes = 0;
    bool inCall = false;
    int deliver = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, program, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver))) != 0 &&
            errno != ESRCH) {
            std::perror("kill_at_change: ptrace");
            ::kill(program, SIGKILL);
            return 2;
        }
        deliver = 0;
        if (::waitpid(program, &waited, 0) != program) {
            if (errno == EINTR) continue;
            return 2;
        }
        if (WIFEXITED(waited) || WIFSIGNALED(waited)) return statusOf(waited);
        const int signal = WSTOPSIG(waited);
        if (signal == (SIGTRAP | 0x80)) {
            inCall = !inCall;
            if (!inCall) {  // the call's return
                if (killAfter && changes == killAt) return killProgram(program);
                continue;
            }
            const std::optional<Registers> regs = registersOf(program);
            if (!regs) continue;
            const char* call = "";
            const std::string name = changedName(program, *regs, folder, call);
            if (name.empty() || name == kScratchListing) continue;
            appendLine(log, std::to_string(++changes) + " " + call + " " + name);
            if (!killAfter && changes == killAt) {
                cancelCall(program);
                return killProgram(program);
            }
        } else if (signal == SIGTRAP && (waited >> 16) == PTRACE_EVENT_EXEC) {
            // The exec itself: nothing to pass on.
        } else {
            deliver = signal;  // a signal for the program: it gets it as it would untraced
        }
    }
}
