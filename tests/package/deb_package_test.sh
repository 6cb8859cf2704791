#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks what it installs: both programs
# (linked from bin/), the help file beside them, the Python module, the examples, the desktop
# entry, the icon and the MIME type of case files, the copyright file, changelog and manual
# pages, that lintian finds no errors, and that the installed programs start.
#   deb_package_test.sh CPACK BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
cpack=$1 build=$2 source=$3 version=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0
problem() { echo "package: $*"; fail=1; }

if ! "$cpack" -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
deb=$(ls "$out"/*.deb)
[ "$(basename "$deb")" = "reactor-flowsheet_${version}_$(dpkg --print-architecture).deb" ] ||
  problem "unexpected file name $(basename "$deb")"

# The file list: path, and for links " -> target".
dpkg-deb -c "$deb" | awk '{ line = $6; for (i = 7; i <= NF; i++) line = line " " $i; print line }' >"$out/list"
expect() { grep -qxF -- "$1" "$out/list" || problem "missing $1"; }
expect "./usr/bin/rflow -> ../lib/reactor-flowsheet/rflow"
expect "./usr/bin/reactor-flowsheet -> ../lib/reactor-flowsheet/reactor-flowsheet"
expect "./usr/lib/reactor-flowsheet/rflow"
expect "./usr/lib/reactor-flowsheet/reactor-flowsheet"
expect "./usr/lib/reactor-flowsheet/ZOdivezarIdu.hlp"
expect "./usr/share/applications/reactor-flowsheet.desktop"
expect "./usr/share/icons/hicolor/scalable/apps/reactor-flowsheet.svg"
expect "./usr/share/mime/packages/reactor-flowsheet.xml"
expect "./usr/share/doc/reactor-flowsheet/README.md"
expect "./usr/share/doc/reactor-flowsheet/copyright"
expect "./usr/share/doc/reactor-flowsheet/changelog.gz"
expect "./usr/share/man/man1/rflow.1.gz"
expect "./usr/share/man/man1/reactor-flowsheet.1.gz"
for example in "$source"/examples/*.REC; do
  expect "./usr/share/reactor-flowsheet/examples/$(basename "$example")"
done
# Nothing from the build or the tests slips in.
if grep -E 'test|fixture|CMake|\.a$|\.o$' "$out/list"; then problem "files that do not belong"; fi

[ "$(dpkg-deb -f "$deb" Package)" = reactor-flowsheet ] || problem "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || problem "version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in qt6-qpa-plugins libqt6widgets6 libqt6charts6 libc6; do
  [[ "$depends" == *"$lib"* ]] || problem "Depends lacks $lib: $depends"
done

# Installed (unpacked), the links reach programs that start.
dpkg-deb -x "$deb" "$out/root"
[ "$("$out/root/usr/bin/rflow" --version)" = "rflow $version" ] || problem "rflow --version"
[ "$(QT_QPA_PLATFORM=no-such-platform "$out/root/usr/bin/reactor-flowsheet" --version)" = "reactor-flowsheet $version" ] ||
  problem "reactor-flowsheet --version"
"$out/root/usr/bin/rflow" run "$out/root/usr/share/reactor-flowsheet/examples/gas_pfr_isothermal.REC" \
  --workdir "$out/work" >/dev/null || problem "the installed rflow does not run an installed example"

# The Python module, when the build made it: in Debian's path for python3 packages, and
# Debian's python3 imports it from the unpacked package and runs an installed example.
if [ -d "$build/python/reactorflow" ]; then
  expect "./usr/lib/python3/dist-packages/reactorflow/__init__.py"
  grep -qE '^\./usr/lib/python3/dist-packages/reactorflow/_core\.cpython-[0-9]+-.*\.so$' "$out/list" ||
    problem "missing the module's _core extension"
  [[ "$depends" == *python3-numpy* ]] || problem "Depends lacks python3-numpy: $depends"
  PYTHONPATH="$out/root/usr/lib/python3/dist-packages" /usr/bin/python3 -c "
import reactorflow as rf
r = rf.Case.load('$out/root/usr/share/reactor-flowsheet/examples/gas_pfr_isothermal.REC').run()
assert r.outcome == 'completed' and len(r['T, F']) > 0, r
" || problem "the installed Python module does not run an installed example"
fi

# A double-click on a case file: the MIME type matches *.REC and the desktop entry opens
# files of that type with the program, under the icon the package installs.
desktop=$out/root/usr/share/applications/reactor-flowsheet.desktop
mime=$out/root/usr/share/mime/packages/reactor-flowsheet.xml
type=application/x-reactor-flowsheet-case
grep -qxF "MimeType=$type;" "$desktop" || problem "desktop entry MimeType"
grep -qxF "Exec=reactor-flowsheet %f" "$desktop" || problem "desktop entry Exec"
grep -qxF "Icon=reactor-flowsheet" "$desktop" || problem "desktop entry Icon"
grep -qF "<mime-type type=\"$type\">" "$mime" || problem "MIME type name"
grep -qF '<glob pattern="*.REC"' "$mime" || problem "MIME glob for *.REC"
if command -v xmllint >/dev/null; then
  xmllint --noout "$mime" "$out/root/usr/share/icons/hicolor/scalable/apps/reactor-flowsheet.svg" || problem "XML"
fi
desktop-file-validate "$desktop" || problem "desktop entry does not validate"

# The manual pages come from the programs' own --help: each names its options.
zcat "$out/root/usr/share/man/man1/rflow.1.gz" | grep -qF -- "sweep" || problem "rflow manual page lacks the sweep command"
zcat "$out/root/usr/share/man/man1/reactor-flowsheet.1.gz" | grep -qF -- "print the version" ||
  problem "reactor-flowsheet manual page lacks its options"
[[ "$(dpkg-deb -f "$deb" Maintainer)" == *"<"*"@"*">" ]] || problem "Maintainer has no address"

# Debian's own package checker finds no errors (warnings are listed, not fatal).
lintian --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1 || true
if grep -q '^E: ' "$out/lintian.log"; then
  cat "$out/lintian.log"
  problem "lintian reports errors"
fi
exit $fail
