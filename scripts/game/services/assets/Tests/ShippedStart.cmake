# Runs the shipped player on a fresh copy of the bundle (no sandbox, no keychain, no server) on a device
# with the given languages, and checks that the game's data came from the bundle's local assets:
# the cars, the game data, the manufacturers and the language's table each load once, and nothing waits for
# the game data or reads from a server.
# Usage: cmake -DBUNDLE=<bundle folder> -DWORK=<scratch folder> -DLANGUAGES=<device languages>
#              -DTABLE=<the table it loads> -P ShippedStart.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The player finds its Data beside its own executable, so the executable is copied, not linked.
file(COPY "${BUNDLE}/Data" "${BUNDLE}/BuildConfiguration.txt" "${BUNDLE}/vantle-player" DESTINATION "${WORK}")
# A device of its own: the shipped device's model and screen, the given languages, and no service address;
# frames unpaced as on the shipped device file, only the last ones drawn (no picture is looked at).
file(WRITE "${WORK}/Device.txt" "machine = iPhone4,1\nmodel = iPhone\nsystemVersion = 5.1\nlanguages = ${LANGUAGES}\n"
           "screenWidth = 320\nscreenHeight = 480\nscreenScale = 2\nframeCount = 600\nframeClock = 0.05\ndrawnFrames = captured\n")

execute_process(COMMAND "${WORK}/vantle-player" WORKING_DIRECTORY "${WORK}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 240)
set(text "${out}\n${err}")
file(WRITE "${WORK}/output.txt" "${text}")
file(REMOVE_RECURSE "${WORK}/Data" "${WORK}/Sandbox" "${WORK}/Keychain" "${WORK}/vantle-player")

set(problems "")
if(NOT rc EQUAL 0)
    string(APPEND problems "the player exited with ${rc}\n")
endif()
foreach(once "CarDatabase: loaded [1-9][0-9]* cars from 'cars'"
             "GameDataStore: loaded the game data from 'gamedata'"
             "ManufacturerDatabase: loaded [1-9][0-9]* manufacturers from 'manufacturers'"
             "LocalisationManager: loaded the table localisation_${TABLE} \\([1-9][0-9]* texts\\)")
    string(REGEX MATCHALL "${once}" found "${text}")
    list(LENGTH found count)
    if(NOT count EQUAL 1)
        string(APPEND problems "'${once}' is logged ${count} times, not once\n")
    endif()
endforeach()
if(NOT text MATCHES "-> ran [0-9]+ frames")
    string(APPEND problems "the player did not run its frames\n")
endif()
foreach(absent "not ready after 10 s: GameDataStore" "Couldn't read" "assets missing on the device")
    string(FIND "${text}" "${absent}" at)
    if(NOT at EQUAL -1)
        string(APPEND problems "a line with '${absent}'\n")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "${problems}(the whole output is in ${WORK}/output.txt)")
endif()
message(STATUS "the shipped player loaded its data in ${LANGUAGES} (output in ${WORK}/output.txt)")
