# Fails when an include points up the layers: app -> game -> engine, and inside the game,
# foundation below every other folder. Run as: cmake -DROOT=<tree> -P CheckIncludes.cmake

# Each rule: the folder whose files are checked, then the include prefixes they must not use.
set(rules
  "engine|game/,app/"
  "game|app/"
  "game/foundation|game/match/,game/fighters/,game/ui/,game/progression/,game/services/,game/scenes/")

set(faults "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  string(REPLACE "," ";" parts "${parts}")
  list(GET parts 0 folder)
  list(SUBLIST parts 1 -1 forbidden)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    # Quotes or angle brackets, and a path up from the file itself, all reach the same header.
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    get_filename_component(here "${file}" DIRECTORY)
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" target "${line}")
      if(target MATCHES "^\\.")
        get_filename_component(target "${here}/${target}" ABSOLUTE)
        file(RELATIVE_PATH target "${ROOT}" "${target}")
      endif()
      foreach(prefix IN LISTS forbidden)
        string(FIND "${target}" "${prefix}" at)
        if(at EQUAL 0)
          file(RELATIVE_PATH shown "${ROOT}" "${file}")
          list(APPEND faults "${shown} includes \"${target}\" (${folder} must not reach ${prefix})")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that point the wrong way:\n  ${text}")
endif()
