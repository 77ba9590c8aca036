# The route viewer page (src/inspect/route_view.*) embeds its template, style and script from
# web/ and the pan and zoom modules from the npm packages that web/package-lock.json pins;
# scripts/setup installs them (npm ci). The browser test drives the page in Chromium through
# playwright-core.
set(COMPILA_WEB ${CMAKE_SOURCE_DIR}/web)
# d3-zoom and what it needs, each after the modules it uses.
set(COMPILA_VIEW_MODULES d3-dispatch d3-selection d3-color d3-interpolate d3-ease d3-timer
    d3-transition d3-drag d3-zoom)
set(view_inputs ${COMPILA_WEB}/viewer.html ${COMPILA_WEB}/viewer.css ${COMPILA_WEB}/viewer.js
    ${COMPILA_WEB}/embed.cmake)
foreach(module IN LISTS COMPILA_VIEW_MODULES)
  set(dir ${COMPILA_WEB}/node_modules/${module})
  if(NOT EXISTS ${dir}/dist/${module}.min.js)
    message(FATAL_ERROR "${dir} is missing: run scripts/setup, which installs the route "
                        "viewer's libraries (npm ci in web/)")
  endif()
  list(APPEND view_inputs ${dir}/dist/${module}.min.js ${dir}/LICENSE ${dir}/package.json)
endforeach()
set(view_assets ${CMAKE_BINARY_DIR}/generated/route_view_assets.cpp)
add_custom_command(
  OUTPUT ${view_assets}
  COMMAND ${CMAKE_COMMAND} -DOUT=${view_assets} -DWEB=${COMPILA_WEB}
          "-DMODULES=${COMPILA_VIEW_MODULES}" -P ${COMPILA_WEB}/embed.cmake
  DEPENDS ${view_inputs}
  COMMENT "Embedding the route viewer's page and libraries"
  VERBATIM)
target_sources(compila_lib_inspect PRIVATE ${view_assets})

# The browser test runs the native program; a cross build has none to give it.
if(COMPILA_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING)
  find_program(NODE_EXECUTABLE node REQUIRED)
  add_test(NAME route_view_browser
           COMMAND ${NODE_EXECUTABLE} --test ${COMPILA_WEB}/view_test.mjs
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(route_view_browser PROPERTIES
    ENVIRONMENT "COMPILA_EXECUTABLE=$<TARGET_FILE:compila_scenario>;COMPILA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 300)
  # The served viewer (view --serve) following the texts as the test edits them.
  add_test(NAME live_view_browser
           COMMAND ${NODE_EXECUTABLE} --test ${COMPILA_WEB}/live_view_test.mjs
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(live_view_browser PROPERTIES
    ENVIRONMENT "COMPILA_EXECUTABLE=$<TARGET_FILE:compila_scenario>"
    TIMEOUT 300)
endif()
