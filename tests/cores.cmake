# The cores room: work spread over threads, and shared out when spread work spreads again.
lectorel_add_test(oncores_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/oncores_test.cpp LIBS lectorel_cores)
