# Makes share/zanquorim/server, the folder that the server reads, from content/server.
block()
    set(from ${PROJECT_SOURCE_DIR}/content/server)
    set(to ${PROJECT_BINARY_DIR}/share/zanquorim/server)

    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${from} ${from}/*)
    foreach(file IN LISTS files)
        add_custom_command(OUTPUT ${to}/${file} DEPENDS ${from}/${file}
                           COMMAND ${CMAKE_COMMAND} -E copy ${from}/${file} ${to}/${file})
        list(APPEND products ${to}/${file})
    endforeach()
    add_custom_target(server-content DEPENDS ${products})
endblock()
