# SPDX-License-Identifier: GPL-3.0-or-later
# The installed manual pages are ASCII, with their Russian words as troff
# escapes: groff shows them in Cyrillic on a UTF-8 terminal and in Latin
# letters on an ASCII one (the C locale), without a warning either way.
# (as man shows a page: nroff's terminal character fallbacks loaded).
#   cmake -DGROFF=groff -DPAGES="a.6;b.6" -P man_pages.cmake
string(ASCII 8 backspace)
foreach(page IN LISTS PAGES)
  file(READ ${page} text)
  if(text MATCHES "[^\t\n -~]")
    message(SEND_ERROR "${page}: a character beyond ASCII")
  endif()
  foreach(device utf8 ascii)
    execute_process(COMMAND ${GROFF} -mtty-char -man -T${device} -ww -P-c ${page}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
    if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
      message(SEND_ERROR "${page} on ${device}: status ${rc}\n${warnings}")
    endif()
    # The terminal's underlines and overstrikes
    string(REGEX REPLACE "_${backspace}|${backspace}." "" shown "${shown}")
    set(${device} "${shown}")
  endforeach()
  string(FIND "${utf8}" "а" cyrillic) # every page has a Russian word with it
  if(cyrillic LESS 0)
    message(SEND_ERROR "${page}: no Cyrillic letter on a UTF-8 terminal")
  endif()
  if(ascii MATCHES "[^\t\n -~]")
    message(SEND_ERROR "${page}: an ASCII terminal gets a character it cannot show")
  endif()
endforeach()
