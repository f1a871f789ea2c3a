# Makes share/zanquorim/server, the folder that the server reads, from content/server. An SVG becomes a PNG in each
# language, in pictures/LANGUAGE/, with the words of posters.json in place of its "{key}"s; the English one is also in
# pictures/ itself. parts.svg, which the others include, and posters.json are not copied. Everything else is.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

block()
    set(from ${PROJECT_SOURCE_DIR}/content/server)
    set(to ${PROJECT_BINARY_DIR}/share/zanquorim/server)
    set(parts web/pictures/parts.svg)
    set(words ${from}/posters.json)
    set(languages en ko ja zh_cn zh_tw pt es de ru ar fr id it vi th)

    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${from} ${from}/*)
    list(REMOVE_ITEM files ${parts} posters.json)
    foreach(language IN LISTS languages)
        # The included parts must lie beside the pictures that include them.
        set(folder ${PROJECT_BINARY_DIR}/posters/${language})
        add_custom_command(OUTPUT ${folder}/parts.svg DEPENDS ${from}/${parts}
                           COMMAND ${CMAKE_COMMAND} -E copy ${from}/${parts} ${folder}/parts.svg)
        list(APPEND products ${folder}/parts.svg)
    endforeach()
    foreach(file IN LISTS files)
        if(NOT file MATCHES "^(.*/)?([^/]+)\\.svg$")
            add_custom_command(OUTPUT ${to}/${file} DEPENDS ${from}/${file}
                               COMMAND ${CMAKE_COMMAND} -E copy ${from}/${file} ${to}/${file})
            list(APPEND products ${to}/${file})
            continue()
        endif()
        set(place ${CMAKE_MATCH_1})
        set(name ${CMAKE_MATCH_2})
        foreach(language IN LISTS languages)
            set(svg ${PROJECT_BINARY_DIR}/posters/${language}/${name}.svg)
            set(png ${to}/${place}${language}/${name}.png)
            add_custom_command(OUTPUT ${png}
                               DEPENDS ${from}/${file} ${words} ${PROJECT_BINARY_DIR}/posters/${language}/parts.svg
                                       ${PROJECT_SOURCE_DIR}/cmake/Poster.cmake
                               COMMAND ${CMAKE_COMMAND} -DSVG=${from}/${file} -DWORDS=${words}
                                       -DLANGUAGE=${language} -DOUTPUT=${svg} -P ${PROJECT_SOURCE_DIR}/cmake/Poster.cmake
                               COMMAND ${CMAKE_COMMAND} -E make_directory ${to}/${place}${language}
                               COMMAND ${RSVG_CONVERT} ${svg} --output ${png})
            list(APPEND products ${png})
        endforeach()
        add_custom_command(OUTPUT ${to}/${place}${name}.png DEPENDS ${to}/${place}en/${name}.png
                           COMMAND ${CMAKE_COMMAND} -E copy ${to}/${place}en/${name}.png ${to}/${place}${name}.png)
        list(APPEND products ${to}/${place}${name}.png)
    endforeach()
    add_custom_target(server-content DEPENDS ${products})
endblock()
