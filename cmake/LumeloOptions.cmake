# Compile options shared by every Lumelo target.
#
# All program text is GBK, so narrow string literals are compiled to GBK:
# a literal such as "播放" in a UTF-8 source becomes its GBK bytes. The
# character set named is GB18030, GBK's superset with the same bytes for
# every GBK character, because the standard headers hold literals that GBK
# cannot encode (the micro sign of <chrono>).
#
# Clang has no execution character set but UTF-8; it serves only the fuzz
# build (LUMELO_FUZZ), whose code under test holds no Chinese literals.
add_library(lumelo_options INTERFACE)
target_compile_options(lumelo_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU>:-fexec-charset=GB18030>
  -Wall -Wextra -Wno-unused-parameter)
if(LUMELO_SANITIZE)
  target_compile_options(lumelo_options INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  target_link_options(lumelo_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
