#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt that are not installed yet.
# Run as root it installs them; otherwise it prints the command to run. Then it installs the
# npm packages the tests use as peers, pinned by their lock files, when npm is there.
set -euo pipefail
cd "$(dirname "$0")/.."
npm_peers=(app/dialogs/entry/tests/fenpeer)
install_npm_peers() {
  command -v npm >/dev/null || return 0
  for folder in "${npm_peers[@]}"; do
    [[ -d "$folder/node_modules" ]] && continue
    echo "Installing the npm packages of $folder"
    # Without the registry the peer's tests fail with their own message; the build goes on.
    npm ci --prefix "$folder" --no-audit --no-fund --loglevel=error ||
      echo "The npm packages of $folder could not be installed." >&2
  done
}
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done < packages.txt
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
