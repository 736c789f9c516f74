# Warnings are errors on the project's own code; Qt's headers come in as system headers.
function(vemra_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
endfunction()
