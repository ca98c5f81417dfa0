# SPDX-License-Identifier: MIT
# Copies the linked page and its files into the site folder and names the service worker's
# cache after their contents, so a new build is fetched once and then kept.
file(MAKE_DIRECTORY ${SITE})
file(COPY_FILE ${BUILD}/liftoff.html ${SITE}/index.html ONLY_IF_DIFFERENT)
set(version "")
foreach(name liftoff.js liftoff.wasm liftoff.data)
  file(COPY_FILE ${BUILD}/${name} ${SITE}/${name} ONLY_IF_DIFFERENT)
  file(SHA256 ${BUILD}/${name} hash)
  string(APPEND version ${hash})
endforeach()
file(SHA256 ${SITE}/index.html hash)
string(APPEND version ${hash})
string(SHA256 version "${version}")
string(SUBSTRING ${version} 0 16 version)
set(LIFTOFF_WEB_VERSION ${version})
configure_file(${WEB}/sw.js ${SITE}/sw.js @ONLY)
file(COPY_FILE ${WEB}/manifest.webmanifest ${SITE}/manifest.webmanifest ONLY_IF_DIFFERENT)
file(COPY_FILE ${ICON} ${SITE}/liftoff-isle.png ONLY_IF_DIFFERENT)
