# Runs at install time, so that the desktop entry starts the program where this install puts it, whatever the prefix.
# Expects ZQ_DESKTOP_TEMPLATE and ZQ_DESKTOP_FOLDER.

get_filename_component(program "${CMAKE_INSTALL_PREFIX}/bin/zanquorim" ABSOLUTE)
# A quoted argument of the Exec key escapes these four with a backslash, and the key's value escapes each backslash
# again; a percent sign is doubled.
string(REPLACE "\\" "\\\\" exec "${program}")
string(REGEX REPLACE "([\"`$])" "\\\\\\1" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(exec "\"${exec}\"")

configure_file("${ZQ_DESKTOP_TEMPLATE}" "${ZQ_DESKTOP_FOLDER}/zanquorim.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${ZQ_DESKTOP_FOLDER}/zanquorim.desktop")
