# Lays out the two character designs of the program's data folder, "mia" and "turk", from the
# wood design the build made: the board frame reads their pieces and arrow textures in
# "MATERIAL", the scene their board texture, pieces and scenery in "MATERIAL9". The characters
# themselves come from their own folders ("Character/Mia", "Character/Turk").
# Run with -DDATA=<3d folder>.
foreach(design mia turk)
    foreach(folder MATERIAL MATERIAL9)
        file(COPY ${DATA}/MATERIAL/wood/ DESTINATION ${DATA}/${folder}/${design})
    endforeach()
endforeach()
# Mia's board is a mesh of its own ("board.x" in her "MATERIAL9" folder): the designs' board
# slab, textured with her board texture.
file(READ ${DATA}/MATERIAL/woodalternative/board.x miaboard)
string(REPLACE "\"boardmesh.jpg\"" "\"board.jpg\"" miaboard "${miaboard}")
file(WRITE ${DATA}/MATERIAL9/mia/board.x "${miaboard}")
