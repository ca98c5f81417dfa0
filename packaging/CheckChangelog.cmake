# SPDX-License-Identifier: MIT
# The newest entry of CHANGELOG.md names the version project() gives.
file(STRINGS "${CHANGELOG}" headings REGEX "^## ")
list(GET headings 0 newest)
if(NOT newest MATCHES "^## ${VERSION}( |$)")
  message(FATAL_ERROR "CHANGELOG.md's newest entry is \"${newest}\", not version ${VERSION}")
endif()
