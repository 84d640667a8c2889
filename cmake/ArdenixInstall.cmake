# The program's data and the installed layout.
#
# The program looks for its resource folder at <prefix>/share/ardenix beside its own bin/
# folder (an installed program), else in the first folder named "resources" at or above its
# own folder (see platform/resources.h). A build folder anywhere gets a link "resources" at
# its top to the source's resources, so programs and tests of any build folder find them
# without an absolute path in any compile line.
if(NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/resources ${PROJECT_BINARY_DIR}/resources SYMBOLIC)
endif()

# `cmake --install <build> --prefix <prefix>`: the program in bin/, its shared libraries in
# the program's own folder lib/ardenix (WexelNet, Tablink and the textures library found
# through the program's run path; the modules and the device host library, which the program
# loads when first used, install there from their own folders), its data in share/ardenix with
# the 3-D data the build makes (share/ardenix/3d), and the desktop's entry, icons, file types
# and metadata (packaging/).
#
# The program's run path is the same in the build folder and when installed: its libraries
# lie in lib/ beside the program's folder in the build folder and in lib/ardenix when
# installed, and the run path names both. A run path that the install rewrites would be linked
# with a trailing empty entry (CMake's room for the rewrite), and the loader reads an empty
# entry as the working folder: the program would look for its libraries in whatever folder it
# is started from.
set_target_properties(Ardenix11 PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/ardenix:$ORIGIN/../lib"
                                           BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS Ardenix11 RUNTIME DESTINATION bin)
install(TARGETS WexelNet LIBRARY DESTINATION lib/ardenix)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION share/ardenix)
install(DIRECTORY ${PROJECT_BINARY_DIR}/3d/ DESTINATION share/ardenix/3d)
