# Shared by ./play and ./test: installs what is missing, and builds. Source it from the project's root.

BUILD_PACKAGES=(g++ cmake ninja-build ccache mold pkg-config libsdl2-dev libfluidsynth-dev libvorbis-dev
  musescore-general-soundfont-small librsvg2-dev libcairo2-dev libpango1.0-dev libpugixml-dev nlohmann-json3-dev libfmt-dev
  libcli11-dev libgtest-dev libgmock-dev libx11-dev fonts-vollkorn)
TEST_PACKAGES=(clang-format xvfb xdotool xauth x11-utils desktop-file-utils appstream)
ICON_FILE=node_modules/@iconify-json/game-icons/icons.json

say() { printf '==> %s\n' "$*" >&2; }

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# install_packages <Debian package>...
install_packages() {
  local wanted=("$@") missing=() package
  # Node.js often comes from elsewhere than Debian, and only fetches the icons.
  [[ -f $ICON_FILE ]] || command -v npm >/dev/null || wanted+=(nodejs npm ca-certificates)

  if ! command -v apt-get >/dev/null; then
    say "This is not a Debian system. If the build fails, install your system's packages for: ${wanted[*]}"
    return
  fi
  for package in "${wanted[@]}"; do
    dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -x installed >/dev/null ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  if ((EUID != 0)) && ! command -v sudo >/dev/null; then
    say "Please run this as root, then try again: apt-get install ${missing[*]}"
    exit 1
  fi
  say "Installing ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
}

install_icons() {
  [[ -f $ICON_FILE ]] && return
  say "Fetching the icon set"
  npm ci --ignore-scripts --no-audit --no-fund
}

# configure <folder> [<CMake option>...]
configure() {
  local folder=$1
  shift
  if [[ ! -f $folder/build.ninja ]] || (($#)); then
    cmake -S . -B "$folder" -G Ninja --log-level=WARNING "$@"
  fi
}
