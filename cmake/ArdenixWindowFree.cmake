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

# The dynamic loader lists the libraries the executable loads, as ldd does, without starting
# it; each library's file name is checked once.
set(ARDENIX_WINDOW_FREE_SCRIPT [=[
loaded=$(LD_TRACE_LOADED_OBJECTS=1 "$1") || { echo "listing the libraries of $1 failed"; exit 1; }
found=$(printf '%s\n' "$loaded" | awk '{
    for (i = 1; i <= NF; i++) {
        name = $i
        sub(/.*\//, "", name)
        if (name ~ /^lib(Qt6Gui|Qt6Widgets|X11|xcb|WexelNet)/ && !seen[name]++) print name
    }
}')
if [ -n "$found" ]; then
    echo "$1 must not load window libraries, but loads:"
    echo "$found"
    exit 1
fi
echo "$1 loads no window library"
]=])

# One unsorted symbol listing per file and one awk: the strong (global, not weak) symbols the
# executable defines, against the library's exported ones. A symbol found in both may still
# be a variable of the library that the executable reads: the linker copies such a variable
# into the executable (a copy relocation) and the library then uses that one copy. Only when
# there are symbols in both are the executable's relocations read, to let those pass.
set(ARDENIX_SINGLE_COPY_SCRIPT [=[
library=$(nm -p -D --defined-only "$2") || exit 1
executable=$(nm -p --defined-only --extern-only "$1") || exit 1
both=$(printf '%s\n---\n%s\n' "$library" "$executable" | awk '
    $0 == "---" { executable = 1; next }
    NF == 3 && $2 ~ /^[TDBR]$/ && $3 !~ /^(_edata|_end|__bss_start|_init|_fini|_IO_stdin_used)$/ {
        if (!executable) exported[$3] = 1
        else if ($3 in exported && !seen[$3]++) print $3
    }')
if [ -n "$both" ]; then
    copied=$(readelf -rW "$1" | awk '$3 ~ /_COPY$/ { print $5 }')
    if [ -n "$copied" ]; then
        both=$(printf '%s\n' "$both" | grep -vxF "$copied") || true
    fi
fi
if [ -n "$both" ]; then
    echo "$1 holds its own copy of these symbols of $2:"
    printf '%s\n' "$both" | sort | head -n 20
    exit 1
fi
echo "$1 takes every framework symbol from $2"
]=])

# A sanitizer folder builds and runs only its labelled tests (ArdenixSanitizers.cmake), so the
# checks belong to the normal build alone.
function(ardenix_check_window_free target)
    if(ARDENIX_SANITIZER_LABEL)
        return()
    endif()
    add_test(NAME ${target}.WindowFree
        COMMAND sh -c "${ARDENIX_WINDOW_FREE_SCRIPT}" check $<TARGET_FILE:${target}>)
endfunction()

function(ardenix_check_single_copy target)
    if(ARDENIX_SANITIZER_LABEL)
        return()
    endif()
    add_test(NAME ${target}.SingleCopy
        COMMAND sh -c "${ARDENIX_SINGLE_COPY_SCRIPT}" check $<TARGET_FILE:${target}>
                $<TARGET_FILE:WexelNet>)
endfunction()
