#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt that are not installed yet.
# Run as root it installs them; otherwise it prints the command to run. Then it installs the
# npm packages the tests use as peers, pinned by their lock files. Node.js builds that carry
# their own npm need nothing more; with Debian's Node.js, Debian's npm package is installed for
# it (as root). A peer that cannot be installed makes its tests fail, naming the package.
set -euo pipefail
cd "$(dirname "$0")/.."
npm_peers=(app/dialogs/entry/tests/fenpeer app/chess/tests/chessopspeer)
install_npm_peers() {
  if ! command -v npm >/dev/null; then
    if [[ $(id -u) -eq 0 ]]; then
      echo "Installing: npm (for the npm packages the tests use)"
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm ||
        true
    fi
    if ! command -v npm >/dev/null; then
      echo "npm is missing: the npm packages of ${npm_peers[*]} are not installed." >&2
      echo "  Run as root: apt-get install -y --no-install-recommends npm" >&2
      return 0
    fi
  fi
  for folder in "${npm_peers[@]}"; do
    [[ -d "$folder/node_modules" ]] && continue
    echo "Installing the npm packages of $folder"
    # Packages already in npm's cache are taken from there (the lock file pins them and their
    # checksums); without the registry the peer's tests fail with their own message and the
    # build goes on.
    npm ci --prefix "$folder" --prefer-offline --no-audit --no-fund --loglevel=error ||
      echo "The npm packages of $folder could not be installed." >&2
  done
}
wanted=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  wanted+=("$pkg")
done < packages.txt
# One dpkg-query answers for every package: a run of its own per package cost seconds.
# It names each installed package with its state; unknown packages it names on stderr only.
declare -A installed=()
while read -r pkg state; do
  [[ "$state" == "install ok installed" ]] && installed[$pkg]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for pkg in "${wanted[@]}"; do
  [[ -n "${installed[$pkg]:-}" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -eq 0 ]]; then
  install_npm_peers
  exit 0
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_npm_peers
