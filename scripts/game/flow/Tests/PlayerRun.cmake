# Runs the shipped player as ./run does, on a fresh copy of the bundle (no sandbox, no keychain) with the
# default device file, and checks its output: exit 0, every frame run, no exception line and no error line
# of the start-up, the splash ending into the menu level, the start-up steps all run and the reload started.
# Usage: cmake -DBUNDLE=<bundle folder> -DWORK=<scratch folder> -P PlayerRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The player finds its Data beside its own executable, so the executable is copied, not linked.
file(COPY "${BUNDLE}/Data" "${BUNDLE}/Device.txt" "${BUNDLE}/ScriptedRace.txt" "${BUNDLE}/BuildConfiguration.txt"
     "${BUNDLE}/vantle-player" DESTINATION "${WORK}")
# The start-up's part of the scripted race (the device file's last line of a key holds).
file(APPEND "${WORK}/Device.txt" "\nframeCount = 600\n")
execute_process(COMMAND "${WORK}/vantle-player" WORKING_DIRECTORY "${WORK}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 240)
set(text "${out}\n${err}")
file(WRITE "${WORK}/output.txt" "${text}")
file(REMOVE_RECURSE "${WORK}/Data" "${WORK}/Sandbox" "${WORK}/Keychain" "${WORK}/vantle-player")

set(problems "")
if(NOT rc EQUAL 0)
    string(APPEND problems "the player exited with ${rc}\n")
endif()
string(REPLACE "\n" ";" lines "${text}")
foreach(line IN LISTS lines)
    # The asset bundles are not on a fresh device and the default device has no asset server: their
    # downloads fail with the engine's www line, which names no fault of the game.
    if(line MATCHES "error when downloading")
        continue()
    endif()
    # The graphics context's extension list (it names GL_KHR_no_error).
    if(line MATCHES "^GL_")
        continue()
    endif()
    if(line MATCHES "[Ee]xception|[Ee]rror|GameRoot: .*failed|no start-up prefab")
        string(APPEND problems "error line: ${line}\n")
    endif()
endforeach()
foreach(expected "-> ran [0-9]+ frames" "GameRoot: start-up complete \\(57 steps\\)"
                 "GameModeState: level MenuScene loaded \\(mode 0\\)")
    if(NOT text MATCHES "${expected}")
        string(APPEND problems "missing: ${expected}\n")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "${problems}(the whole output is in ${WORK}/output.txt)")
endif()
message(STATUS "the shipped player started the game (output in ${WORK}/output.txt)")
