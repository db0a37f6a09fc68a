# End-to-end tests of the web shop in headless Chromium, driven by
# playwright-core (npm, pinned by package-lock.json) with Debian's chromium.
find_program(NODE_EXECUTABLE node)
set(VENTORIX_CHROMIUM /usr/bin/chromium)
if(NODE_EXECUTABLE AND EXISTS "${VENTORIX_CHROMIUM}" AND EXISTS "${PROJECT_SOURCE_DIR}/node_modules/playwright-core")
  # One ctest entry per script: shopserver_<name>_e2e runs <name>.e2e.cjs
  # (shopserver_e2e runs shop.e2e.cjs) against the test build's shop server.
  function(ventorix_shop_e2e test script timeout)
    add_test(NAME ${test} COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${script})
    set_tests_properties(${test} PROPERTIES
      TIMEOUT ${timeout}
      ENVIRONMENT "SHOPSERVER=${VENTORIX_BIN_DIR}/Helpers/ShopServer/shopserver-test;VENTORIX_SHARE=${VENTORIX_SHARE_DIR};CHROMIUM=${VENTORIX_CHROMIUM};SHOTS=${CMAKE_BINARY_DIR}/e2e-shots;LANG=C;LC_ALL=C;ASAN_OPTIONS=detect_leaks=0")
  endfunction()
  ventorix_shop_e2e(shopserver_e2e shop.e2e.cjs 300)
  ventorix_shop_e2e(shopserver_payment_e2e payment.e2e.cjs 1200)
  foreach(name order register typing redraw reload parts access tabs moved typedreload longlist tilewidth quantities)
    ventorix_shop_e2e(shopserver_${name}_e2e ${name}.e2e.cjs 300)
  endforeach()
else()
  message(WARNING "Ohne node, chromium oder node_modules/playwright-core laufen die End-to-End-Tests des Onlineshops nicht (scripts/deps.sh).")
endif()
