# Warnings apply to our own targets only (pawstreet_layer / pawstreet_executable call this).
function(pawstreet_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers -fcoroutines)
  if(PAWSTREET_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(PAWSTREET_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
