# Warnings for our own targets. External headers come in as SYSTEM includes, so they stay quiet.
function(zentavo_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wimplicit-fallthrough -Wold-style-cast -Wfloat-conversion -Wcast-qual -Wformat=2)
    if(ZENTAVO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
