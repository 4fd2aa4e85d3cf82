# SPDX-License-Identifier: GPL-3.0-or-later
# One version and one desktop id everywhere a desktop or a package looks: the
# version set in CMake is the metainfo's newest release and the Debian
# changelog's top entry; the id names the desktop file, the metainfo, its
# launchable and the icon, and the launcher knows the window's class and waits
# for its start-up notification.
file(READ ${PACKAGING}/${ID}.desktop desktop)
file(READ ${PACKAGING}/${ID}.metainfo.xml metainfo)
file(READ ${PACKAGING}/changelog changelog)

function(expect what text regex)
  if(NOT text MATCHES "${regex}")
    message(SEND_ERROR "${what} does not match ${regex}")
  endif()
endfunction()

string(REPLACE "." "\\." version "${VERSION}")
string(REPLACE "." "\\." id "${ID}")
expect("the metainfo's newest release" "${metainfo}" "<releases>[ \n]*<release version=\"${version}\"")
expect("the changelog's top entry" "${changelog}" "^kvizarion \\(${version}\\) ")

expect("the metainfo's id" "${metainfo}" "<id>${id}</id>")
expect("the metainfo's launchable" "${metainfo}" "<launchable type=\"desktop-id\">${id}\\.desktop</launchable>")
expect("the desktop file's icon" "${desktop}" "\nIcon=${id}\n")
expect("the desktop file's window class" "${desktop}" "\nStartupWMClass=${WMCLASS}\n")
expect("the desktop file's start-up notification" "${desktop}" "\nStartupNotify=true\n")
# A Russian word belongs under the Russian keywords.
string(REGEX MATCH "\nKeywords=[^\n]*" keywords "${desktop}")
if(keywords MATCHES "[А-Яа-яЁё]")
  message(SEND_ERROR "Russian words in the untranslated keywords: ${keywords}")
endif()
expect("the Russian keywords" "${desktop}" "\nKeywords\\[ru\\]=[^\n]*викторина")
