# Takes the pictures of one help page: runs the built game's screenshot run in the page's
# language on a scratch program folder and copies every picture the page names beside the page.
#   cmake -DPROGRAM=<vellmora> -DPROGRAM_DIR=<program folder> -DLANGUAGE=<ja|en>
#         -DPAGE=<how-to-play.md> -DWORK=<scratch folder> -DOUT=<program folder>/help/<lang>
#         -P pictures.cmake
# The scratch folder holds the executable (a hard link, or a copy where links fail) and links to
# the data, so the run's settings, scores and games never land in the real program folder and the
# two languages can run at once. The pictures of the whole run stay in WORK/shots for review.
foreach(name PROGRAM PROGRAM_DIR LANGUAGE PAGE WORK OUT)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "pictures.cmake needs -D${name}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
set(program "${WORK}/program")
file(MAKE_DIRECTORY "${program}" "${WORK}/shots")
get_filename_component(executable "${PROGRAM}" NAME)
file(CREATE_LINK "${PROGRAM}" "${program}/${executable}" COPY_ON_ERROR)
file(GLOB entries RELATIVE "${PROGRAM_DIR}" "${PROGRAM_DIR}/*")
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^(vellmora|vellmora-sim|vellmora\\.ini|zrf|saves|help)$")
        file(CREATE_LINK "${PROGRAM_DIR}/${entry}" "${program}/${entry}" SYMBOLIC)
    endif()
endforeach()

# No display and no sound card needed; a sanitizer build's leak report is not the pictures' concern.
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
        ASAN_OPTIONS=detect_leaks=0
        "${program}/${executable}" --screenshots "${WORK}/shots" --language "${LANGUAGE}"
        --months 6 --seed 1
    RESULT_VARIABLE status
    OUTPUT_FILE "${WORK}/run.log"
    ERROR_FILE "${WORK}/run-errors.log")
file(REMOVE_RECURSE "${program}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The screenshot run for the ${LANGUAGE} help pictures failed (${status}); "
        "see ${WORK}/run.log and ${WORK}/run-errors.log")
endif()

# Every "(name.png)" of the page is a picture it shows.
file(READ "${PAGE}" text)
string(REGEX MATCHALL "\\(([A-Za-z0-9_-]+\\.png)\\)" links "${text}")
set(pictures)
foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\((.*)\\)$" "\\1" picture "${link}")
    list(APPEND pictures "${picture}")
endforeach()
list(REMOVE_DUPLICATES pictures)

file(GLOB old "${OUT}/*.png")
if(old)
    file(REMOVE ${old})
endif()
file(MAKE_DIRECTORY "${OUT}")
foreach(picture IN LISTS pictures)
    if(NOT EXISTS "${WORK}/shots/${picture}")
        message(FATAL_ERROR "The screenshot run made no ${picture} for ${PAGE}")
    endif()
    file(COPY_FILE "${WORK}/shots/${picture}" "${OUT}/${picture}")
endforeach()
