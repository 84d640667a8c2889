# Read by CPack before it makes the Debian package: the packages of the shared libraries that
# the program opens by name when it first needs them (printing, media, physics, astronomy,
# pictures, transfers, speech, music, sound, the password keyring, TLS, OpenGL, the X
# platform's cursors and the window manager's frame asked before a window shows), which dpkg-shlibdeps cannot see in the program's own needs, and the
# Qt modules its web pages and media use. Each library's package is asked of dpkg on the
# machine that makes the package, so the names fit its Debian release.
set(opened_libraries
    libcups.so.2 libgstreamer-1.0.so.0 libgstapp-1.0.so.0 libgstrtspserver-1.0.so.0
    libavformat.so libavcodec.so libswscale.so libavutil.so libode.so libnova-0.16.so.0
    libjpeg.so.62 libcurl.so.4 libespeak-ng.so.1 libfluidsynth.so.3 libopenal.so.1
    libsecret-1.so.0 libssl.so.3 libEGL.so.1 libXcursor.so.1 libxcb.so.1)
execute_process(COMMAND ldconfig -p OUTPUT_VARIABLE known_libraries)
set(packages "")
foreach(library IN LISTS opened_libraries)
    string(REGEX MATCH "[\t ]${library}[.0-9]* [^\n]*=> ([^\n]+)" found "${known_libraries}")
    if(NOT found)
        message(FATAL_ERROR "The program opens ${library}, which this machine lacks")
    endif()
    file(REAL_PATH "${CMAKE_MATCH_1}" file)
    execute_process(COMMAND dpkg -S "${file}" OUTPUT_VARIABLE owner RESULT_VARIABLE failed
                    ERROR_QUIET)
    if(failed)
        message(FATAL_ERROR "No package holds ${file}")
    endif()
    string(REGEX REPLACE "^([^:]+):.*" "\\1" owner "${owner}")
    list(APPEND packages ${owner})
endforeach()
# The media the program records and plays (VP8, Vorbis, Matroska), the web pages' QML modules
# and the sound font of the music.
list(APPEND packages gstreamer1.0-plugins-base gstreamer1.0-plugins-good qml6-module-qtwebengine
     qml6-module-qtquick qml6-module-qtqml-workerscript fluid-soundfont-gm)
list(REMOVE_DUPLICATES packages)
list(JOIN packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
