# SPDX-License-Identifier: GPL-3.0-or-later
# The game's command line without a display: help (its own options, then with
# Qt's) in Russian, the version, every mistake with status 2 and a Russian
# message, and Qt's standard options taken: with -platform offscreen the game
# starts and keeps running.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
set(ENV{HOME} ${WORK}/home)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
set(ENV{XDG_RUNTIME_DIR} ${WORK}/run)
file(MAKE_DIRECTORY ${WORK}/run)

# expect(<status> <stdout regex> <stderr regex> <argument>...)
function(expect status out err)
  execute_process(COMMAND ${GAME} ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT rc STREQUAL status OR NOT stdout MATCHES "${out}" OR NOT stderr MATCHES "${err}")
    message(SEND_ERROR "kvizarion ${ARGN}: status ${rc}, expected ${status}\n"
                       "stdout:\n${stdout}\nstderr:\n${stderr}")
  endif()
  set(stdout "${stdout}" PARENT_SCOPE)
endfunction()

set(usage "^Использование: kvizarion \\[параметры\\]\n")
foreach(asks --help -h -help)
  expect(0 "${usage}.*  --help-all .*  --window " "^$" ${asks})
  if(stdout MATCHES "-platform")
    message(SEND_ERROR "kvizarion ${asks} lists Qt's options:\n${stdout}")
  endif()
endforeach()
expect(0 "${usage}.*  --window .*Стандартные параметры Qt:\n.*  -platform ИМЯ .*  -display ДИСПЛЕЙ .*  -style СТИЛЬ "
       "^$" --help-all)
# One language: nothing of Qt's own English help.
if(stdout MATCHES "Usage|Options|Displays|Arguments")
  message(SEND_ERROR "kvizarion --help-all has English in it:\n${stdout}")
endif()
expect(0 "^kvizarion ${VERSION}\n$" "^$" --version)
expect(0 "^kvizarion ${VERSION}\n$" "^$" -v -platform offscreen)

expect(2 "^$" "^kvizarion: неизвестный параметр «bogus»\nСправка: kvizarion --help\n$" --bogus)
expect(2 "^$" "^kvizarion: параметру «-platform» нужно значение\n" -platform)
expect(2 "^$" "^kvizarion: параметр «--window» не принимает значения\n" --window=yes)

# Qt's options reach the application: the offscreen platform needs no
# display, so the game comes up, prepares its folder and runs until stopped.
foreach(args "-platform;offscreen" "--window;-platform;offscreen;-style;Fusion;-display;:0;-reverse")
  file(REMOVE_RECURSE ${WORK}/data)
  execute_process(COMMAND ${GAME} ${args} WORKING_DIRECTORY ${WORK} TIMEOUT 5
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT rc MATCHES "timeout" OR NOT IS_DIRECTORY ${WORK}/data/Kvizarion/QA)
    message(SEND_ERROR "kvizarion ${args} did not keep running: ${rc}\nstdout:\n${stdout}\nstderr:\n${stderr}")
  endif()
endforeach()
