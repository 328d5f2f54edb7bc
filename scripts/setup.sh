# Shared by the scripts: installs missing packages and builds. Expects $root to name the project.

build_packages=(
    g++ cmake ninja-build pkg-config
    libjpeg-dev libgif-dev libchafa-dev libglib2.0-dev libasound2-dev
)
test_packages=(
    libgtest-dev libgmock-dev tmux
    zip arj arc jlha-utils python3-dbf
    dosfstools mtools
    netpbm sox
    acl attr
    exfat-fuse exfatprogs fuse2fs
)

need_packages() {
    if ! command -v apt-get >/dev/null; then
        # Without apt there is no telling what is installed; the list is shown if the build then fails.
        unchecked_packages="$*"
        return
    fi
    local installed missing=() sudo=()
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "$@" 2>/dev/null || true)
    for package in "$@"; do
        grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}" >&2
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2 || true
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build FOLDER [CMAKE OPTION...]: says nothing unless this is the first build or it fails.
build() {
    local folder=$1 log
    shift
    [ -f "$folder/build.ninja" ] || echo "Building in ${folder#"$root"/}/ ..." >&2
    if ! log=$({ [ -f "$folder/build.ninja" ] || cmake -S "$root" -B "$folder" -G Ninja "$@"; } 2>&1 &&
        cmake --build "$folder" 2>&1); then
        grep -v '^\[[0-9]*/[0-9]*\] ' <<<"$log" >&2
        [ -z "${unchecked_packages:-}" ] ||
            echo "These packages are needed (Debian's names): $unchecked_packages" >&2
        return 1
    fi
}
