# Sourced by the page's test and benchmark scripts: installs what is missing for driving the page
# in a browser — Debian's chromium, and puppeteer-core from npm into the cache folder
# (~/.cache/deck-heroes-web/node, or DECK_WEB_CACHE/node) — and sets node_dir to that folder.
cache=${DECK_WEB_CACHE:-$HOME/.cache/deck-heroes-web}
puppeteer_version=24.43.1
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi
node_dir=$cache/node
if [ ! -f "$node_dir/node_modules/puppeteer-core/package.json" ] ||
  ! grep -q "\"version\": \"$puppeteer_version\"" "$node_dir/node_modules/puppeteer-core/package.json"; then
  mkdir -p "$node_dir"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent \
    "puppeteer-core@$puppeteer_version" </dev/null)
fi
