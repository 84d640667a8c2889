# Checks, run as tests, that keep the link design of the framework honest.
#
# ardenix_check_window_free(<test-executable-target>)
#   Adds the test <target>.WindowFree: it lists the libraries the executable loads (ldd) and
#   fails, naming them, when Qt Gui, Qt Widgets, X11, xcb or WexelNet is among them. Call it
#   for the test executable of every library that must build and run without a window, so that
#   a later change cannot quietly bring a window back in.
#
# ardenix_check_single_copy(<executable-target>)
#   Adds the test <target>.SingleCopy: it fails, naming the symbols, when the executable
#   defines a function or variable that WexelNet also defines, that is when a static library
#   of the framework or the platform was linked into the executable beside WexelNet (see
#   framework/CMakeLists.txt). Call it for executables that link WexelNet.

set(ARDENIX_WINDOW_FREE_SCRIPT [=[
loaded=$(ldd "$1") || { echo "ldd failed on $1"; exit 1; }
found=$(printf '%s\n' "$loaded" | grep -oE 'lib(Qt6Gui|Qt6Widgets|X11|xcb|WexelNet)[^ ]*' | sort -u)
if [ -n "$found" ]; then
    echo "$1 must not load window libraries, but loads:"
    echo "$found"
    exit 1
fi
echo "$1 loads no window library"
]=])

set(ARDENIX_SINGLE_COPY_SCRIPT [=[
nm "$1" >/dev/null && nm -D "$2" >/dev/null || exit 1
strong='NF == 3 && $2 ~ /^[TDBR]$/ && $3 !~ /^(_edata|_end|__bss_start|_init|_fini|_IO_stdin_used)$/ { print $3 }'
# Variables of the library that the executable reads are copied into it by copy relocations,
# and the library then uses that one copy: those are no second copy.
copied=$(readelf -rW "$1" | awk '$3 ~ /_COPY$/ { print $5 }')
both=$({ nm --defined-only --extern-only "$1" | awk "$strong" | sort -u
         nm -D --defined-only "$2" | awk "$strong" | sort -u; } | sort | uniq -d |
       { if [ -n "$copied" ]; then grep -vxF "$copied"; else cat; fi; })
if [ -n "$both" ]; then
    echo "$1 holds its own copy of these symbols of $2:"
    printf '%s\n' "$both" | head -n 20
    exit 1
fi
echo "$1 takes every framework symbol from $2"
]=])

function(ardenix_check_window_free target)
    add_test(NAME ${target}.WindowFree
        COMMAND sh -c "${ARDENIX_WINDOW_FREE_SCRIPT}" check $<TARGET_FILE:${target}>)
endfunction()

function(ardenix_check_single_copy target)
    add_test(NAME ${target}.SingleCopy
        COMMAND sh -c "${ARDENIX_SINGLE_COPY_SCRIPT}" check $<TARGET_FILE:${target}>
                $<TARGET_FILE:WexelNet>)
endfunction()
