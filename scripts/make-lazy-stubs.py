#!/usr/bin/env python3
"""Writes the stand-ins of a shared library that the program opens on its first call.

For every function the library exports, the output (a C++ file of x86-64 assembly) defines a
function of the same name that jumps through a table. The table starts out pointing at a
binder: the first call saves the argument registers, asks ardenix_lazy_bind (platform/system/
lazylibrary.h) to open the library and look the function up, which fills the table entry,
then restores the registers and jumps on; later calls take one indirect jump. A program linked
with the stand-ins instead of the library does not load it at start: it loads when something
first calls into it.

Only functions are stood in for: a library whose variables the code uses must be linked as it
is (the link then fails on the variable, which names it).

Usage: make-lazy-stubs.py --library /usr/lib/.../libode.so --name ode --output lazy_ode.cpp
"""
import argparse
import re
import subprocess
import sys


def soname_of(library):
    dynamic = subprocess.run(["readelf", "-dW", library], check=True, capture_output=True,
                             text=True).stdout
    match = re.search(r"\(SONAME\)\s+Library soname: \[([^\]]+)\]", dynamic)
    if not match:
        sys.exit(f"{library}: no SONAME")
    return match.group(1)


def exported_functions(library):
    listing = subprocess.run(["nm", "-D", "--defined-only", library], check=True,
                             capture_output=True, text=True).stdout
    names = set()
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) != 3 or fields[1] not in ("T", "W", "i"):
            continue
        name = fields[2].split("@")[0]
        # Names with a leading underscore are the library's own (_init, _fini, C++ internals):
        # a stand-in for them would clash with the program's start files.
        if name and not name.startswith("_"):
            names.add(name)
    return sorted(names)


def assembly(name, soname, functions):
    table = f"ardenix_lazy_{name}_table"
    names = f"ardenix_lazy_{name}_names"
    binder = f".Lardenix_lazy_{name}_bind"
    lines = ['    .section .note.GNU-stack,"",@progbits', "    .text"]
    for index, function in enumerate(functions):
        lines += [
            f"    .globl {function}",
            f"    .type {function}, @function",
            f"{function}:",
            f"    jmp *{table}+{8 * index}(%rip)",
            f".Lardenix_lazy_{name}_first{index}:",
            f"    pushq ${index}",
            f"    jmp {binder}",
            f"    .size {function}, .-{function}",
        ]
    # On entry the stack holds the function's index above the caller's return address. The
    # integer and vector argument registers and %rax (the vector count of a variadic call) are
    # kept; 7 pushes and 136 bytes keep the stack aligned to 16 bytes at the call.
    lines += [f"{binder}:"]
    lines += [f"    pushq %{register}" for register in ("rdi", "rsi", "rdx", "rcx", "r8", "r9", "rax")]
    lines += ["    subq $136, %rsp"]
    lines += [f"    movdqu %xmm{k}, {16 * k}(%rsp)" for k in range(8)]
    lines += [
        f"    leaq {table}(%rip), %rdi",
        f"    leaq {names}(%rip), %rsi",
        "    movq 192(%rsp), %rdx",
        f"    leaq .Lardenix_lazy_{name}_soname(%rip), %rcx",
        "    call ardenix_lazy_bind@PLT",
        "    movq %rax, %r11",
    ]
    lines += [f"    movdqu {16 * k}(%rsp), %xmm{k}" for k in range(8)]
    lines += ["    addq $136, %rsp"]
    lines += [f"    popq %{register}" for register in ("rax", "r9", "r8", "rcx", "rdx", "rsi", "rdi")]
    lines += ["    addq $8, %rsp", "    jmp *%r11"]
    lines += ["    .section .rodata", f".Lardenix_lazy_{name}_soname:", f'    .asciz "{soname}"']
    lines += [f'.Lardenix_lazy_{name}_name{index}:\n    .asciz "{function}"'
              for index, function in enumerate(functions)]
    lines += ['    .section .data.rel.ro,"aw"', "    .balign 8", f"{names}:"]
    lines += [f"    .quad .Lardenix_lazy_{name}_name{index}" for index in range(len(functions))]
    lines += ["    .data", "    .balign 8", f"{table}:"]
    lines += [f"    .quad .Lardenix_lazy_{name}_first{index}" for index in range(len(functions))]
    lines += ["    .text"]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--output", required=True)
    arguments = parser.parse_args()
    soname = soname_of(arguments.library)
    functions = exported_functions(arguments.library)
    if not functions:
        sys.exit(f"{arguments.library}: no functions exported")
    text = (f"// Written by scripts/make-lazy-stubs.py from {soname}; not to be edited.\n"
            f"// {len(functions)} functions, each opening {soname} on the first call.\n"
            f'asm(R"ARDENIX_LAZY(\n{assembly(arguments.name, soname, functions)}\n)ARDENIX_LAZY");\n')
    with open(arguments.output, "w", encoding="utf-8") as output:
        output.write(text)


if __name__ == "__main__":
    main()
