# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a manual page for installation: every character beyond ASCII becomes
# a troff escape (\[u0417]), so that the page reads the same in any locale
# where the terminal can show the letters, and the Cyrillic letters get Latin
# fallbacks, used only where the terminal has no Cyrillic (the C locale).
#   cmake -DIN=page.6 -DOUT=page.6 -P man-page.cmake
execute_process(COMMAND preconv -e UTF-8 ${IN}
                OUTPUT_VARIABLE page RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "preconv ${IN}: ${err}")
endif()
# preconv names the source file on a line of its own; the page is ASCII now.
string(REGEX REPLACE "^\\.lf 1 [^\n]*\n" "" page "${page}")
string(REPLACE ".\\\" -*- coding: UTF-8 -*-\n" "" page "${page}")
if(page MATCHES "[^\t\n -~]")
  message(FATAL_ERROR "${IN}: a character preconv left as it was")
endif()

# The Russian alphabet, lower case then upper case, and its Latin spelling.
set(letters
  0430 a 0431 b 0432 v 0433 g 0434 d 0435 e 0435_0308 e 0436 zh 0437 z 0438 i 0438_0306 j
  043A k 043B l 043C m 043D n 043E o 043F p 0440 r 0441 s 0442 t 0443 u 0444 f 0445 kh
  0446 ts 0447 ch 0448 sh 0449 shch 044A "\\(dq" 044B y 044C ' 044D e 044E yu 044F ya
  0410 A 0411 B 0412 V 0413 G 0414 D 0415 E 0415_0308 E 0416 Zh 0417 Z 0418 I 0418_0306 J
  041A K 041B L 041C M 041D N 041E O 041F P 0420 R 0421 S 0422 T 0423 U 0424 F 0425 Kh
  0426 Ts 0427 Ch 0428 Sh 0429 Shch 042A "\\(dq" 042B Y 042C ' 042D E 042E Yu 042F Ya)
set(fallbacks ".\\\" Latin letters where the output device has no Cyrillic ones.\n")
list(LENGTH letters n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET letters ${i} code)
  list(GET letters ${j} latin)
  string(APPEND fallbacks ".fchar \\[u${code}] ${latin}\n")
endforeach()

# After the opening comments, before the title line.
string(FIND "${page}" "\n.TH " title)
if(title LESS 0)
  message(FATAL_ERROR "${IN}: no .TH line")
endif()
math(EXPR title "${title} + 1")
string(SUBSTRING "${page}" 0 ${title} head)
string(SUBSTRING "${page}" ${title} -1 body)
file(WRITE ${OUT} "${head}${fallbacks}${body}")
