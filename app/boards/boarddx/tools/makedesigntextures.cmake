# Makes the textures of the accelerated board's designs with ImageMagick's convert, in the
# names and formats the designs load: the board textures of the designs drawing the plain
# surface (".jpg", ".tga", ".dds" and ".bmp", the plain design's board too large for a texture
# beside its low-resolution bitmap), the textures the design meshes name, the sphere maps, the
# pieces' shadow decals and the arrows. Run with -DCONVERT=<convert> -DMATERIAL=<3d/MATERIAL>.

# A checkered board of 8 x 8 squares with a rim, in the file's format (extra arguments go
# before the file name).
function(board_texture file light dark rim)
    get_filename_component(folder ${file} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    set(arguments ${ARGN})
    set(output ${file})
    if(arguments)
        list(GET arguments -1 last)
        if(last STREQUAL "BMP3:")
            list(REMOVE_AT arguments -1)
            set(output BMP3:${file})
        endif()
    endif()
    execute_process(COMMAND ${CONVERT} -size 2x2 xc:${light} -fill ${dark} -draw "point 1,0"
                            -draw "point 0,1" -filter point -scale 58x58 -write mpr:squares +delete
                            -size 232x232 tile:mpr:squares -bordercolor ${rim} -border 12
                            ${arguments} ${output}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "convert could not make ${file}")
    endif()
endfunction()

# A picture made by the arguments; a last argument "BMP3:" writes a version 3 bitmap.
function(picture file)
    get_filename_component(folder ${file} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    set(arguments ${ARGN})
    set(output ${file})
    list(GET arguments -1 last)
    if(last STREQUAL "BMP3:")
        list(REMOVE_AT arguments -1)
        set(output BMP3:${file})
    endif()
    execute_process(COMMAND ${CONVERT} ${arguments} ${output} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "convert could not make ${file}")
    endif()
endfunction()

set(M ${MATERIAL})
set(surface -define dds:mipmaps=0)

# The designs drawing the plain surface with a board texture of their own.
board_texture(${M}/wood/boardlow.jpg "#e8c89a" "#8b5a2b" "#5a3518" -quality 90)
board_texture(${M}/wood/board.jpg "#e8c89a" "#8b5a2b" "#5a3518" -scale 512x512 -quality 92)
board_texture(${M}/marble/boardlow.tga "#f0f0ea" "#6e7b7a" "#3c4443" -compress RLE)
board_texture(${M}/metal/boardlow.dds "#c8ccd0" "#50565c" "#2a2e33" ${surface}
              -define dds:compression=dxt1)
board_texture(${M}/metal/board.dds "#c8ccd0" "#50565c" "#2a2e33" -scale 512x512 ${surface}
              -define dds:compression=dxt1)
board_texture(${M}/simple/boardlow.bmp "#f0d9b5" "#b58863" "#7a5230" -type TrueColor BMP3:)
# Wider than any texture the program makes: the plain design falls back to its low bitmap.
picture(${M}/simple/board.bmp -size 4097x4 "xc:#b58863" -type TrueColor BMP3:)
board_texture(${M}/vexmor/boardlow.jpg "#d0d8e0" "#304050" "#101820" -quality 90)
board_texture(${M}/air/boardlow.dds "#ffffffc0" "#4060a0c0" "#20304080" ${surface}
              -define dds:compression=dxt5)
board_texture(${M}/symbolswood/boardlow.jpg "#e0c090" "#906030" "#503010" -quality 90)

# The textures the design meshes name.
board_texture(${M}/staunton/boardmesh.jpg "#f2d9a6" "#7b4a22" "#40240e" -quality 90)
board_texture(${M}/chrome/boardmesh.bmp "#e8ecf0" "#38404a" "#8890a0" -type TrueColor BMP3:)
board_texture(${M}/egypt/boardmesh.jpg "#e6cf97" "#7d5a32" "#b08850" -quality 90)
board_texture(${M}/woodalternative/boardmesh.jpg "#dcb478" "#6a4020" "#4a2810" -quality 90)
board_texture(${M}/glass/boardmesh.tga "#e0f0ffa0" "#2050a0a0" "#c0d0e0a0")
board_texture(${M}/ice/boardmesh.tga "#f0faffc0" "#80b0d0c0" "#a0c0e0c0")
board_texture(${M}/sculpture/boardmesh.jpg "#d8d0c0" "#605850" "#403830" -quality 90)
picture(${M}/staunton/side.bmp -size 64x64 "xc:#6b4020" +noise Gaussian -type TrueColor BMP3:)
picture(${M}/staunton/sky.jpg -size 256x128 "gradient:#6f8fc0-#dde4ee")
picture(${M}/air/environment.jpg -size 256x128 "gradient:#3f70c8-#eef2fa")
picture(${M}/vexmor/environment.jpg -size 256x128 "gradient:#1c242c-#8494a4")
picture(${M}/chrome/plane.bmp -size 128x128 "gradient:#505860-#20262c" -type TrueColor BMP3:)

# The sphere maps: the scene's round Staunton's sides, Vexmor's white and black chrome.
picture(${M}/staunton/SphereMapScene.bmp -size 128x128 "radial-gradient:#ffffff-#304060"
        -type TrueColor BMP3:)
picture(${M}/vexmor/SphereMapWhiteChrome.bmp -size 128x128 "radial-gradient:#ffffff-#8088a0"
        -type TrueColor BMP3:)
picture(${M}/vexmor/SphereMapBlackChrome.bmp -size 128x128 "radial-gradient:#707880-#000000"
        -type TrueColor BMP3:)
# Metal's sphere maps, which its bump-mapped pieces reflect.
picture(${M}/metal/SpheremapWhite.bmp -size 128x128 "radial-gradient:#ffffff-#5a6878"
        -type TrueColor BMP3:)
picture(${M}/metal/SpheremapBlack.bmp -size 128x128 "radial-gradient:#b8c0c8-#101418"
        -type TrueColor BMP3:)
# The sphere maps the pieces of Chrome and Ice reflect (the scene's environment textures of
# these designs): bright chrome, pale ice.
foreach(maps "chrome;#ffffff-#6070a0;#a0a8b8-#06080c" "ice;#ffffff-#a8d8f0;#8cb0c8-#14283a")
    list(GET maps 0 design)
    list(GET maps 1 white)
    list(GET maps 2 black)
    picture(${M}/${design}/SpheremapWhite.bmp -size 128x128 "radial-gradient:${white}"
            -type TrueColor BMP3:)
    picture(${M}/${design}/SpheremapBlack.bmp -size 128x128 "radial-gradient:${black}"
            -type TrueColor BMP3:)
endforeach()
# Glass's pieces blend their colour over the board by that colour itself (source and
# destination factors both the source colour), which turns any colour above some 0.6 into
# white over the light squares. Its white pieces reflect a sphere map that falls off steeply
# (the gradient squared) from a white highlight to a dark blue-grey rim, and their cool grey
# texture below it: they show shaded as clear glass, where a bright map and the cream texture
# of the other designs drew them flat white. The black pieces reflect smoky glass.
picture(${M}/glass/SpheremapWhite.bmp -size 128x128 "radial-gradient:#ffffff-#304458"
        -evaluate pow 2 -type TrueColor BMP3:)
picture(${M}/glass/SpheremapBlack.bmp -size 128x128 "radial-gradient:#6c8498-#0e1620"
        -type TrueColor BMP3:)
# Metal's piece textures carry the heights of their bump maps in the alpha: brushed grooves
# (height 0) across the faces, which reflect the sphere map.
foreach(colour "white;#f0f2f4-#c8ccd0" "black;#50565c-#202428")
    list(GET colour 0 name)
    list(GET colour 1 shades)
    picture(${M}/metal/standard/${name}.bmp -size 64x64 "gradient:${shades}" "(" -size 64x64
            pattern:hs_horizontal ")" -alpha off -compose CopyOpacity -composite
            -define bmp:format=bmp4)
endforeach()

# The symbol pieces' faces: rings whose width tells the kind.
set(kinds king queen rook bishop knight pawn)
set(index 0)
foreach(kind ${kinds})
    math(EXPR inner "10 + 3 * ${index}")
    picture(${M}/symbolswood/standard/w${kind}.bmp -size 64x64 "xc:#f4ead8" -fill "#8a6a40"
            -draw "circle 32,32 32,${inner}" -type TrueColor BMP3:)
    picture(${M}/symbolswood/standard/b${kind}.bmp -size 64x64 "xc:#302418" -fill "#c0a070"
            -draw "circle 32,32 32,${inner}" -type TrueColor BMP3:)
    math(EXPR index "${index} + 1")
endforeach()

# The shadow decals and the arrows of every design. Glass keeps its red arrow under a name
# in other case, which the design finds all the same.
set(designs air chrome egypt glass ice marble metal sculpture simple staunton symbolswood
            vexmor wood woodalternative)
foreach(design ${designs})
    if(NOT design STREQUAL "symbolswood" AND NOT design STREQUAL "metal")
        # Glass's white pieces are cool grey below their sphere map (see there).
        set(white "#f8f0e0-#e4d4b8")
        if(design STREQUAL "glass")
            set(white "#8894a2-#5c6876")
        endif()
        picture(${M}/${design}/standard/white.bmp -size 64x64 "gradient:${white}"
                -type TrueColor BMP3:)
        picture(${M}/${design}/standard/black.bmp -size 64x64 "gradient:#4e3c30-#2a2018"
                -type TrueColor BMP3:)
    endif()
    foreach(kind king queen rook bishop knight pawn blackknight)
        picture(${M}/${design}/standard/${kind}.tga -size 64x64 radial-gradient:white-black
                -alpha copy -channel RGB -evaluate set 0 +channel)
    endforeach()
    set(red ArrowRed.tga)
    if(design STREQUAL "glass")
        set(red arrowred.tga)
    endif()
    picture(${M}/${design}/${red} -size 64x16 "xc:#e02020" -alpha set -channel A -evaluate set 80%
            +channel)
    picture(${M}/${design}/ArrowGreen.tga -size 64x16 "xc:#20c040" -alpha set -channel A
            -evaluate set 80% +channel)
    picture(${M}/${design}/ArrowYellow.tga -size 64x16 "xc:#e0d020" -alpha set -channel A
            -evaluate set 80% +channel)
endforeach()
