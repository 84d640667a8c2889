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
# lib/ (WexelNet found through the program's run path; the device host library Comwire32,
# which the program loads when it drives devices, beside it), its data in share/ardenix.
set_target_properties(Ardenix11 PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
install(TARGETS Ardenix11 RUNTIME DESTINATION bin)
install(TARGETS WexelNet LIBRARY DESTINATION lib)
install(TARGETS Comwire32 LIBRARY DESTINATION lib)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION share/ardenix)
