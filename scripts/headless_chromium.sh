# Headless Chromium for rendering the HTML page: sourced by scripts/readme_page.sh and by the
# browser test. find_chromium prints the browser to use: PENNYWARDSTON_CHROMIUM when it is set
# (a browser installed elsewhere), else chromium, chromium-browser or google-chrome on PATH;
# nothing (status 1) when there is none. headless_chromium runs it on the rest of its arguments
# with a new, empty profile that is removed afterwards, nothing fetched or synced behind the
# page's back, and the sandbox left on except for root, which Chromium refuses it to.

find_chromium() {
  if [ -n "${PENNYWARDSTON_CHROMIUM:-}" ]; then
    command -v "$PENNYWARDSTON_CHROMIUM" || return 1
    return 0
  fi
  local name
  for name in chromium chromium-browser google-chrome; do
    command -v "$name" && return 0
  done
  return 1
}

# headless_chromium CHROMIUM ARGUMENT...
headless_chromium() {
  local browser=$1
  shift
  local profile status
  profile=$(mktemp -d)
  local sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
  status=0
  "$browser" --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$profile" "${sandbox[@]}" "$@" || status=$?
  rm -rf "$profile"
  return $status
}
