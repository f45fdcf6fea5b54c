# Writes the manual page zentavo(6) from what `zentavo --help` prints, so that the page lists
# exactly the options the game reads: the help text is made from the parser's own table.
# cmake -DGAME=path/to/zentavo -DVERSION=x.y.z -DOUTPUT=zentavo.6 -P ManPage.cmake
# The page is written to OUTPUT and compressed beside it as OUTPUT.gz (without a timestamp, so
# that two builds give the same bytes).
foreach(input GAME VERSION OUTPUT)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "ManPage.cmake needs -D${input}=...")
    endif()
endforeach()

# The help names the default data folder: the page names it by the reader's home, not the
# builder's.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=~ ${GAME} --help
    OUTPUT_VARIABLE help
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${GAME} --help failed (${status})")
endif()

# Text for roff: backslashes escaped, a line never starting with a control character.
function(roff_text out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
# An option or value as typed: its dashes are minus signs, so that it can be searched for and
# copied.
function(roff_typed out text)
    roff_text(text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# CMake lists split at ';', which the help text itself uses: held as a control character meanwhile.
string(ASCII 31 held)
string(REPLACE ";" "${held}" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(synopsis "")
set(options "")
foreach(line IN LISTS lines)
    string(REPLACE "${held}" ";" line "${line}")
    # An option: two spaces, the option and its value, two or more spaces, what it does.
    if(line MATCHES "^  (-[^ ]+)( ([^ ].*[^ ]|[^ ]))?   *([^ ].*)$")
        set(name "${CMAKE_MATCH_1}")
        set(value "${CMAKE_MATCH_3}")
        set(what "${CMAKE_MATCH_4}")
        roff_typed(name "${name}")
        roff_text(what "${what}")
        string(APPEND options ".TP\n.B ${name}")
        if(NOT value STREQUAL "")
            roff_typed(value "${value}")
            string(APPEND options " \\fI${value}\\fR")
        endif()
        string(APPEND options "\n${what}\n")
    elseif(options STREQUAL "")
        # The usage lines above the options, as they are printed.
        string(REGEX REPLACE "^usage: " "" line "${line}")
        string(REGEX REPLACE "^       " "" line "${line}")
        roff_typed(line "${line}")
        string(APPEND synopsis "${line}\n")
    else()
        message(FATAL_ERROR "ManPage.cmake cannot read this line of --help: '${line}'")
    endif()
endforeach()
if(options STREQUAL "")
    message(FATAL_ERROR "ManPage.cmake found no option in the output of --help")
endif()

file(WRITE ${OUTPUT} ".\\\" Made by cmake/ManPage.cmake from zentavo --help; not edited by hand.
.TH ZENTAVO 6 \"\" \"zentavo ${VERSION}\" \"Games\"
.SH NAME
zentavo \\- no-limit Texas Hold'em against computer players
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
Zentavo is a single-player no-limit Texas Hold'em game against computer players.
The chip bankroll is kept between runs; the lobby picks the stakes and a table of
5 or 9 seats.
Without options the game opens its window; the options below start it at a
screen, play it headless, or run one of its commands on hand histories,
save folders and simulation reports.
.SH OPTIONS
${options}.SH FILES
.TP
.I ~/.local/share/zentavo/
the save files and the hand histories (under
.BR \$XDG_DATA_HOME
when it is set, or the folder given with
.BR \\-\\-data\\-dir ).
.TP
.I /usr/share/zentavo/
the game's pictures, sounds and fonts (found beside the executable as
.I ../share/zentavo
from its folder, or given with
.BR \\-\\-assets ).
.SH EXIT STATUS
0 when the game or command ends normally, 1 when it fails, 2 for a bad command
line, 3 when another copy of the game holds the save folder.
")

execute_process(COMMAND gzip -9nf -k ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${OUTPUT}")
endif()
