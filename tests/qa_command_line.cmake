# SPDX-License-Identifier: GPL-3.0-or-later
# The command line of the base tool QA: its help texts, and for each kind of
# misuse or unreadable input the exit status and the message.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# expect(<status> <stdout regex> <stderr regex> <argument>...)
function(expect status out err)
  execute_process(COMMAND ${QA} ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT rc EQUAL status OR NOT stdout MATCHES "${out}" OR NOT stderr MATCHES "${err}")
    message(SEND_ERROR "kvizarion-qa ${ARGN}: status ${rc}, expected ${status}\n"
                       "stdout:\n${stdout}\nstderr:\n${stderr}")
  endif()
endfunction()

# The list of commands, laid out as the README and the manual page show it.
set(main_help [=[Usage: kvizarion-qa COMMAND [ARGS]

Commands:
  build SOURCE_DIR -o FILE.QA [--strict]
                                compile a base from its readable source
  dump FILE.QA -o SOURCE_DIR    write a base back as readable source
  check FILE.QA [--strict] [--hints]
                                read a base as the game does and report problems
  import FILE.csv -o SOURCE_DIR write a spreadsheet (CSV) as readable source
  export FILE.QA -o FILE.csv    write the questions of a base as a spreadsheet (CSV)

Run "kvizarion-qa COMMAND --help" for the details of a command.
]=])
foreach(asks --help -h help)
  execute_process(COMMAND ${QA} ${asks} RESULT_VARIABLE rc OUTPUT_VARIABLE stdout)
  if(NOT rc EQUAL 0 OR NOT stdout STREQUAL main_help)
    message(SEND_ERROR "kvizarion-qa ${asks}: status ${rc}, printed:\n${stdout}")
  endif()
endforeach()

expect(0 "^kvizarion-qa [0-9]+\\.[0-9]+\\.[0-9]+\n$" "^$" --version)
expect(2 "^$" "^kvizarion-qa: no command given\n\nUsage: kvizarion-qa COMMAND")
expect(2 "^$" "^kvizarion-qa: unknown command \"bogus\"\n\nUsage: kvizarion-qa COMMAND" bogus)
expect(2 "^$" "^kvizarion-qa: unknown command \"-x\"" -x)
expect(2 "^$" "^kvizarion-qa: unknown command \"--strict\"" --strict)

# Each command's help, wherever -h or --help stands among its arguments.
expect(0 "^Usage: kvizarion-qa build SOURCE_DIR -o FILE\\.QA \\[--strict\\]\n\nCompiles the source folder" "^$"
       build --help)
expect(0 "^Usage: kvizarion-qa dump FILE\\.QA -o SOURCE_DIR\n\nWrites a question base" "^$" dump Base.QA -o out -h)
expect(0 "^Usage: kvizarion-qa check FILE\\.QA \\[--strict\\] \\[--hints\\]\n\nReads FILE\\.QA" "^$" check -h)
expect(0 "^Usage: kvizarion-qa import FILE\\.csv -o SOURCE_DIR\n\nReads a spreadsheet" "^$" import --help x y)
expect(0 "^Usage: kvizarion-qa export FILE\\.QA -o FILE\\.csv\n\nWrites the questions" "^$" export --bogus --help)

# Misuse: what the command needs, then its help, status 2.
set(build_needs "^kvizarion-qa: build needs SOURCE_DIR and -o FILE\\.QA\n\nUsage: kvizarion-qa build ")
expect(2 "^$" "${build_needs}" build)
expect(2 "^$" "${build_needs}" build src)
expect(2 "^$" "${build_needs}" build -o Out.QA)
expect(2 "^$" "${build_needs}" build a b -o Out.QA)
expect(2 "^$" "${build_needs}" build src -o)
expect(2 "^$" "${build_needs}" build src -o One.QA -o Two.QA)
expect(2 "^$" "${build_needs}" build src --bogus -o Out.QA)
expect(2 "^$" "^kvizarion-qa: dump needs FILE\\.QA and -o SOURCE_DIR\n" dump Base.QA)
expect(2 "^$" "^kvizarion-qa: dump needs FILE\\.QA and -o SOURCE_DIR\n" dump Base.QA -o out --strict)
expect(2 "^$" "^kvizarion-qa: check needs exactly one FILE\\.QA\n" check)
expect(2 "^$" "^kvizarion-qa: check needs exactly one FILE\\.QA\n" check One.QA Two.QA)
expect(2 "^$" "^kvizarion-qa: check needs exactly one FILE\\.QA\n" check -o x Base.QA)
expect(2 "^$" "^kvizarion-qa: import needs FILE\\.csv and -o SOURCE_DIR\n" import q.csv)
expect(2 "^$" "^kvizarion-qa: export needs FILE\\.QA and -o FILE\\.csv\n" export Base.QA)

# Inputs that cannot be read: the file, the line where there is one, the reason.
expect(2 "^$" "^Missing\\.QA: cannot be read: cannot open Missing\\.QA: " check Missing.QA)
expect(2 "^$" "^Missing\\.QA: cannot open Missing\\.QA: " dump Missing.QA -o out)
expect(2 "^$" "^Missing\\.QA: cannot open Missing\\.QA: " export Missing.QA -o out.csv)
expect(2 "^$" "^kvizarion-qa: cannot open missing\\.csv: " import missing.csv -o out)
file(WRITE ${WORK}/Short.QA "title\r\n")
expect(2 "^$" "^Short\\.QA:2: cannot be read: the file ends before the question counts line\n$" check Short.QA)
expect(1 "^$" "nosuch/base\\.txt: cannot open: .*\nkvizarion-qa: 1 error\\(s\\); Out\\.QA not written\n$"
       build nosuch -o Out.QA --strict)
if(EXISTS ${WORK}/out OR EXISTS ${WORK}/Out.QA OR EXISTS ${WORK}/out.csv)
  message(SEND_ERROR "a failed command wrote its output")
endif()
