# End-to-end tests of the web shop in headless Chromium, driven by
# playwright-core (npm, pinned by package-lock.json) with Debian's chromium.
find_program(NODE_EXECUTABLE node)
set(VENTORIX_CHROMIUM /usr/bin/chromium)
if(NODE_EXECUTABLE AND EXISTS "${VENTORIX_CHROMIUM}" AND EXISTS "${PROJECT_SOURCE_DIR}/node_modules/playwright-core")
  add_test(NAME shopserver_e2e COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/shop.e2e.cjs)
  add_test(NAME shopserver_order_e2e COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/order.e2e.cjs)
  set_tests_properties(shopserver_order_e2e PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "SHOPSERVER=${VENTORIX_BIN_DIR}/Helpers/ShopServer/shopserver-test;VENTORIX_SHARE=${VENTORIX_SHARE_DIR};CHROMIUM=${VENTORIX_CHROMIUM};SHOTS=${CMAKE_BINARY_DIR}/e2e-shots;LANG=C;LC_ALL=C;ASAN_OPTIONS=detect_leaks=0")
  set_tests_properties(shopserver_e2e PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "SHOPSERVER=${VENTORIX_BIN_DIR}/Helpers/ShopServer/shopserver-test;VENTORIX_SHARE=${VENTORIX_SHARE_DIR};CHROMIUM=${VENTORIX_CHROMIUM};SHOTS=${CMAKE_BINARY_DIR}/e2e-shots;LANG=C;LC_ALL=C;ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME shopserver_payment_e2e COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/payment.e2e.cjs)
  set_tests_properties(shopserver_payment_e2e PROPERTIES
    TIMEOUT 1200
    ENVIRONMENT "SHOPSERVER=${VENTORIX_BIN_DIR}/Helpers/ShopServer/shopserver-test;VENTORIX_SHARE=${VENTORIX_SHARE_DIR};CHROMIUM=${VENTORIX_CHROMIUM};SHOTS=${CMAKE_BINARY_DIR}/e2e-shots;LANG=C;LC_ALL=C;ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME shopserver_register_e2e COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/register.e2e.cjs)
  set_tests_properties(shopserver_register_e2e PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "SHOPSERVER=${VENTORIX_BIN_DIR}/Helpers/ShopServer/shopserver-test;VENTORIX_SHARE=${VENTORIX_SHARE_DIR};CHROMIUM=${VENTORIX_CHROMIUM};SHOTS=${CMAKE_BINARY_DIR}/e2e-shots;LANG=C;LC_ALL=C;ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME shopserver_typing_e2e COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/typing.e2e.cjs)
  set_tests_properties(shopserver_typing_e2e PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "SHOPSERVER=${VENTORIX_BIN_DIR}/Helpers/ShopServer/shopserver-test;VENTORIX_SHARE=${VENTORIX_SHARE_DIR};CHROMIUM=${VENTORIX_CHROMIUM};SHOTS=${CMAKE_BINARY_DIR}/e2e-shots;LANG=C;LC_ALL=C;ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME shopserver_redraw_e2e COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/redraw.e2e.cjs)
  set_tests_properties(shopserver_redraw_e2e PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "SHOPSERVER=${VENTORIX_BIN_DIR}/Helpers/ShopServer/shopserver-test;VENTORIX_SHARE=${VENTORIX_SHARE_DIR};CHROMIUM=${VENTORIX_CHROMIUM};SHOTS=${CMAKE_BINARY_DIR}/e2e-shots;LANG=C;LC_ALL=C;ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME shopserver_reload_e2e COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/reload.e2e.cjs)
  set_tests_properties(shopserver_reload_e2e PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "SHOPSERVER=${VENTORIX_BIN_DIR}/Helpers/ShopServer/shopserver-test;VENTORIX_SHARE=${VENTORIX_SHARE_DIR};CHROMIUM=${VENTORIX_CHROMIUM};SHOTS=${CMAKE_BINARY_DIR}/e2e-shots;LANG=C;LC_ALL=C;ASAN_OPTIONS=detect_leaks=0")
else()
  message(WARNING "Ohne node, chromium oder node_modules/playwright-core laufen die End-to-End-Tests des Onlineshops nicht (scripts/deps.sh).")
endif()
