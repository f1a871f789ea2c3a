# cmake -DSVG=... -DWORDS=... -DLANGUAGE=... -DOUTPUT=... -P Poster.cmake
#
# Writes the picture SVG in one language: each "{key}" in it becomes the text of that key and language in WORDS, the
# JSON object of the pictures' words, by file name. A key without a text in the language ends the build, naming the
# picture and the key.
#
# In Arabic every text runs from the right, so that what is written first reads first, as a figure before its words;
# a text anchored at its start keeps its left edge there, since the pictures lay their texts out beside what lies to
# their left.
file(READ "${SVG}" svg)
file(READ "${WORDS}" words)
get_filename_component(picture "${SVG}" NAME)

string(REGEX MATCHALL "{[a-z_]+}" keys "${svg}")
list(REMOVE_DUPLICATES keys)
foreach(placeholder IN LISTS keys)
    string(REGEX REPLACE "[{}]" "" key "${placeholder}")
    string(JSON text ERROR_VARIABLE missing GET "${words}" "${picture}" "${key}" "${LANGUAGE}")
    if(missing OR text STREQUAL "")
        message(FATAL_ERROR "${WORDS}: ${picture}: ${key}: no text in ${LANGUAGE}")
    endif()
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "${placeholder}" "${text}" svg "${svg}")
endforeach()
if(LANGUAGE STREQUAL "ar")
    set(rtl "<style>text { direction: rtl; text-anchor: end } .middle { text-anchor: middle }</style>")
    string(REGEX REPLACE "(<svg[^>]*>)" "\\1\n  ${rtl}" svg "${svg}")
endif()
file(WRITE "${OUTPUT}" "${svg}")
