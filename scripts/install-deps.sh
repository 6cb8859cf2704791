#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those that are missing.
set -euo pipefail
# pybind11-dev, python3-dev, python3-numpy: the Python module; python3-matplotlib,
# jupyter-nbconvert and python3-ipykernel: its example notebook, which the tests execute.
# xvfb and xauth: the desktop test that runs the program at a real X display starts an X
# server of its own. file, dpkg-dev, help2man, desktop-file-utils and lintian: the package
# test builds the .deb (CPack's shlibdeps runs file and dpkg-shlibdeps), writes the manual
# pages and checks the package as Debian does.
packages=(g++ cmake ninja-build ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev
          qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-qpa-plugins libgl-dev parallel
          poppler-utils clang libclang-rt-14-dev llvm-14 xvfb xauth
          file dpkg-dev help2man desktop-file-utils lintian
          pybind11-dev python3-dev python3-numpy python3-matplotlib jupyter-nbconvert python3-ipykernel)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
