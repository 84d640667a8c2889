# Compiler cache shared by the build folders at the top of every clone on a machine.
#
# ccache keys each compilation by its command line and inputs. Three things would tie an entry
# to one folder: absolute source and include paths, the working folder that -g puts into the
# object, and the absolute paths written into the debug information and __FILE__. The project
# sets the answers itself, so a user's own ccache.conf need not:
#  - the base folder is the source root: paths below it are hashed relative to the working folder;
#  - the working folder is left out of the hash;
#  - source and build paths are mapped to relative ones in the objects (ccache hashes only the
#    new side of a prefix map), so a cached object is right for any folder.
# The cache runs in its depend mode: a compilation it cannot answer runs the compiler once, and
# ccache learns its headers from the dependency file the compiler writes (Ninja asks for one
# with -MD) instead of running the preprocessor first, which cost about a twentieth of every
# cold compile. Entries are still found by the source, the command line and the headers'
# contents, so a second clone's build finds every compilation of the first.
# Compilations that read a precompiled header (cmake/ArdenixPrecompiledStd.cmake) are cached
# only with the sloppiness pch_defines and time_macros: the cache cannot look into the header
# for definitions or __DATE__ and __TIME__, which no source uses. The header's hash is part of
# every such compilation's key; the cache's inode cache keeps the hash of each unchanged file it
# has read, so a build reads the header's megabytes once, not once a compilation.
find_program(CCACHE_PROGRAM ccache)
find_program(ENV_PROGRAM env)
if(CCACHE_PROGRAM AND ENV_PROGRAM)
    set(launcher ${ENV_PROGRAM} CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_INODECACHE=1 ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${PROJECT_BINARY_DIR} binary_inside_source)
if(NOT binary_inside_source)
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()
