# Runs the content builder on a small project whose asset database lists a bundle the project makes and one
# it does not: the build stops with one message naming the database file, the entry and its field, and
# leaves the data folder as it was; without the unmade entry the listed bundle lands in the local asset
# folder under the name the game scans.
# Usage: cmake -DBUILDER=<vantle-content> -DWORK=<scratch folder> -P UnmadeAsset.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/Content/assets")
file(WRITE "${WORK}/Content/project.json" [=[{"levels": ["level.json"],
 "bundles": {"notes": {"assets": {"notes": "notes.json#Notes"}, "main": "notes.json#Notes"}},
 "assetDatabase": "assets/db.json"}]=])
file(WRITE "${WORK}/Content/level.json" [=[{"objects": []}]=])
file(WRITE "${WORK}/Content/notes.json" [=[{"objects": [{"class": "TextAsset", "name": "Notes", "m_Script": "n"}]}]=])

set(problems "")
function(build_content expected_rc)
    execute_process(COMMAND "${BUILDER}" "${WORK}/Content" "${WORK}/Data"
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
    set(output "${out}${err}" PARENT_SCOPE)
    if(NOT rc EQUAL expected_rc)
        set(problems "${problems}the builder exited with ${rc}, not ${expected_rc}:\n${out}${err}\n" PARENT_SCOPE)
    endif()
endfunction()

# The listed bundle is made: it lies in the local asset folder, the same bytes as the bundle file.
file(WRITE "${WORK}/Content/assets/db.json" [=[{"version": "1", "appVersion": "1.0", "description": "d",
 "entries": [{"name": "notes", "type": "16", "version": "3"}]}]=])
build_content(0)
set(local "${WORK}/Data/Raw/AssetBundles/Low/notes-Low-3")
if(NOT EXISTS "${local}")
    string(APPEND problems "the listed bundle is not at Raw/AssetBundles/Low/notes-Low-3\n")
else()
    file(SHA1 "${local}" localDigest)
    file(SHA1 "${WORK}/Data/AssetBundles/CustomAssetBundle-notes" bundleDigest)
    if(NOT localDigest STREQUAL bundleDigest)
        string(APPEND problems "the local copy differs from the bundle\n")
    endif()
endif()
file(READ "${WORK}/Data/Raw/AssetDatabase.json" goodDatabase)

# An entry no bundle makes stops the build with its message, once, and keeps the last good files.
file(WRITE "${WORK}/Content/assets/db.json" [=[{"version": "2", "appVersion": "1.0", "description": "d",
 "entries": [{"name": "notes", "type": "16", "version": "3"}, {"name": "ghost", "type": "1", "version": "1"}]}]=])
build_content(1)
set(message "assets/db.json: object 'ghost', field 'entries[1].name': the asset database lists 'ghost', but no bundle of project.json makes it")
string(FIND "${output}" "${message}" at)
if(at EQUAL -1)
    string(APPEND problems "missing the message: ${message}\n(the output: ${output})\n")
else()
    string(REPLACE "${message}" "" rest "${output}")
    string(FIND "${rest}" "ghost" again)
    if(NOT again EQUAL -1)
        string(APPEND problems "the entry is named more than once:\n${output}\n")
    endif()
endif()
file(READ "${WORK}/Data/Raw/AssetDatabase.json" keptDatabase)
if(NOT keptDatabase STREQUAL goodDatabase OR NOT EXISTS "${local}")
    string(APPEND problems "the failed build changed the last good data\n")
endif()
if(EXISTS "${WORK}/Data/Raw/AssetBundles/Low/ghost-Low-1")
    string(APPEND problems "the unmade asset has a local file\n")
endif()

if(problems)
    message(FATAL_ERROR "${problems}")
endif()
file(REMOVE_RECURSE "${WORK}")
