# Lays out the 3-D designs of the program's data folder from the piece meshes the build made:
# "staunton" with its pieces in the qualities "standard", "low" and "high" and a collision set,
# "glass" in "standard" only, without collision shapes (its standard meshes stand in for
# them). The design tool then writes the designs' own piece sets over them. Run with
# -DPIECES=<folder> -DDATA=<3d folder>.
set(kinds king queen knight bishop rook pawn)
function(copy_set design quality)
    foreach(colour white black)
        string(SUBSTRING ${colour} 0 1 letter)
        if(colour STREQUAL "black")
            set(letter b)
        endif()
        foreach(kind ${kinds})
            # The mesh with its cache, which is read instead of it.
            foreach(extension x rzx)
                configure_file(${PIECES}/${colour}-${kind}.${extension}
                               ${DATA}/MATERIAL/${design}/${quality}/${letter}${kind}.${extension}
                               COPYONLY)
            endforeach()
        endforeach()
    endforeach()
endfunction()
foreach(quality standard low high standard/collision)
    copy_set(staunton ${quality})
endforeach()
copy_set(glass standard)
