function(zq_sources variable folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
    set(${variable} ${found} PARENT_SCOPE)
endfunction()

# zq_floor(<folder> [ON <floors below>] [SHOWS <libraries in its headers>] [HIDES <libraries in its sources>])
#
# Makes the library zq_<folder> from every source in the folder but main.cpp. Its include path holds nothing but a link
# to that folder, so a file can only include from its own floor and from the floors it stands on.
function(zq_floor folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ON;SHOWS;HIDES")
    list(TRANSFORM arg_ON PREPEND zq_)

    set(includes ${PROJECT_BINARY_DIR}/floors/${folder})
    file(MAKE_DIRECTORY ${includes})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${includes}/${folder} SYMBOLIC)

    zq_sources(sources ${folder})
    add_library(zq_${folder} STATIC ${sources})
    target_include_directories(zq_${folder} PUBLIC ${includes})
    target_link_libraries(zq_${folder} PUBLIC ${arg_ON} ${arg_SHOWS} PRIVATE ${arg_HIDES})
endfunction()

# zq_program(<name> SOURCES <files> ON <floors> [LINKS <libraries>])
function(zq_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;ON;LINKS")
    list(TRANSFORM arg_ON PREPEND zq_)

    add_executable(${name} ${arg_SOURCES})
    if(ZQ_SANITIZERS)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
    endif()
    if(ZQ_SANITIZERS MATCHES "thread")
        target_sources(${name} PRIVATE ${PROJECT_BINARY_DIR}/ThreadSuppressions.cpp)
    endif()
    target_link_libraries(${name} PRIVATE ${arg_ON} ${arg_LINKS})
    # Behaviour types register themselves and may be named by content alone, so the linker must not drop them.
    set_target_properties(${name} PROPERTIES LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,zq_engine,zq_device,zq_game")
endfunction()
