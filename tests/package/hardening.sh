#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-hardening, which make package runs on every program of the
# package, passes a program built with the flags Debian's dpkg-buildflags
# gives (as scripts/build-package builds), and fails one built without them,
# naming every missing feature and the library search path.
# --fortify-flags-checked excuses only a program that shows no fortified call.
# Usage: hardening.sh CHECK_HARDENING
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/program.cpp" <<'CPP'
#include <cstdio>
#include <cstring>
#include <unistd.h>
// Buffers on the stack and sizes known only at run time, for the stack
// protector and the checked forms of read and memcpy to have work.
int main(int argc, char **)
{
    char buffer[32];
    const ssize_t got = read(0, buffer, argc > 5 ? sizeof buffer : static_cast<size_t>(argc));
    char copy[32];
    std::memcpy(copy, buffer, got > 0 ? static_cast<size_t>(got) : 0);
    std::printf("%.*s\n", int(got > 0 ? got : 0), copy);
    return 0;
}
CPP
cxx=${CXX:-c++}
fail() { echo "FAIL: $*" >&2; exit 1; }

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# shellcheck disable=SC2046 # the flags are words
"$cxx" $(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) "$work/program.cpp" \
  $(dpkg-buildflags --get LDFLAGS) -o "$work/hardened"
"$check" "$work/hardened" > "$work/hardened.log" 2>&1 ||
  fail "a program built with dpkg-buildflags' flags is refused: $(cat "$work/hardened.log")"

"$cxx" -O0 -fno-stack-protector -U_FORTIFY_SOURCE "$work/program.cpp" \
  -no-pie -Wl,-z,norelro -Wl,-z,lazy -Wl,-rpath,/opt/elsewhere -o "$work/plain"
if "$check" "$work/plain" > "$work/plain.log" 2>&1; then
  fail "a program built without hardening passes"
fi
for missing in 'Position Independent Executable: no' 'Stack protected: no' 'Fortify Source functions: no' \
               'Read-only relocations: no' 'Immediate binding: no' 'library search path'; do
  grep -q "$missing" "$work/plain.log" || fail "not named: $missing"$'\n'"$(cat "$work/plain.log")"
done
if "$check" --fortify-flags-checked "$work/plain" > /dev/null 2>&1; then
  fail "--fortify-flags-checked excuses more than the fortify report"
fi

# Compiled with every flag but calling nothing _FORTIFY_SOURCE guards: no sign
# of it in the program, which only the caller that saw the flags may excuse.
cat > "$work/quiet.cpp" <<'CPP'
#include <fcntl.h>
#include <unistd.h>
// A buffer on the stack, read with a size known at compile time to fit.
int main(int argc, char **argv)
{
    char buffer[16];
    const int fd = open(argc > 1 ? argv[1] : "/dev/null", O_RDONLY);
    return fd < 0 || read(fd, buffer, sizeof buffer) < 0 || buffer[0] == 'x';
}
CPP
# shellcheck disable=SC2046
"$cxx" $(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) "$work/quiet.cpp" \
  $(dpkg-buildflags --get LDFLAGS) -o "$work/quiet"
if "$check" "$work/quiet" > /dev/null 2>&1; then
  fail "a program without a guarded call passes without --fortify-flags-checked"
fi
"$check" --fortify-flags-checked "$work/quiet" > "$work/quiet.log" 2>&1 ||
  fail "--fortify-flags-checked does not excuse a program without a guarded call: $(cat "$work/quiet.log")"
echo "check-hardening passes the hardened program and names each fault of the plain one"
