# Makes share/zanquorim/server, the folder that the server reads, from content/server. An SVG becomes a PNG, except for
# parts.svg, which the others include. Everything else is copied.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

block()
    set(from ${PROJECT_SOURCE_DIR}/content/server)
    set(to ${PROJECT_BINARY_DIR}/share/zanquorim/server)
    set(parts web/pictures/parts.svg)

    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${from} ${from}/*)
    list(REMOVE_ITEM files ${parts})
    foreach(file IN LISTS files)
        string(REGEX REPLACE "\\.svg$" ".png" product ${to}/${file})
        if(file MATCHES "\\.svg$")
            add_custom_command(OUTPUT ${product} DEPENDS ${from}/${file} ${from}/${parts}
                               COMMAND ${RSVG_CONVERT} ${from}/${file} --output ${product})
        else()
            add_custom_command(OUTPUT ${product} DEPENDS ${from}/${file}
                               COMMAND ${CMAKE_COMMAND} -E copy ${from}/${file} ${product})
        endif()
        list(APPEND products ${product})
    endforeach()
    add_custom_target(server-content DEPENDS ${products})
endblock()
