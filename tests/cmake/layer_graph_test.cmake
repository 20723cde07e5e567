# The order in which the layers' state is cleared, for made-up layers and
# links: cmake -P this file checks a table of cases; with -DCYCLE=ON, links in
# a cycle, which must stop the configure.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/layers.cmake)

# A case: the layers as declared | their links (layer:link,link) | the order of
# clearing | one layer | what it builds on, itself included.
function(check_case case)
  string(REPLACE "|" ";" fields "${case}")
  list(TRANSFORM fields STRIP)
  list(GET fields 0 declared)
  list(GET fields 1 links)
  list(GET fields 2 expected_order)
  list(GET fields 3 layer)
  list(GET fields 4 expected_reach)
  separate_arguments(declared)
  separate_arguments(links)
  separate_arguments(expected_order)
  string(REPLACE "," ";" expected_reach "${expected_reach}")
  foreach(link IN LISTS links)
    string(REPLACE ":" ";" link "${link}")
    list(POP_FRONT link from)
    string(REPLACE "," ";" LINKS_${from} "${link}")
  endforeach()
  wexa_layer_graph("${declared}")
  if(NOT LAYER_ORDER STREQUAL expected_order)
    message(SEND_ERROR "${case}: cleared in the order ${LAYER_ORDER}")
  endif()
  set(reach ${WITH_BENEATH_${layer}})
  list(SORT reach)
  list(SORT expected_reach)
  if(NOT reach STREQUAL expected_reach)
    message(SEND_ERROR "${case}: ${layer} builds on ${reach}")
  endif()
endfunction()

if(CYCLE)
  check_case("base top a b c | top:a,base a:b b:c c:a | | top | top")
  message(FATAL_ERROR "links in a cycle were put in an order")
endif()

foreach(case
    "a b c | b:a c:b | a b c | c | a,b,c"
    # A link to a layer declared later: that layer is cleared first.
    "a b c | a:c | b c a | a | a,c"
    "a b c | a:c c:b | b c a | a | a,b,c"
    "top mid low base | top:mid mid:low low:base | base low mid top | top | base,low,mid,top"
    # Down through layers declared on either side.
    "a b c d | a:b,d b:d c:a | d b a c | c | a,b,c,d"
    "a b c d | c:a,b | a b c d | d | d")
  check_case("${case}")
endforeach()
