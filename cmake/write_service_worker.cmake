# Writes the service worker of the page in SITE from TEMPLATE into OUTPUT, keeping FILES (a comma
# list of the site's files), each with its digest; LATER (a comma list among them) are kept only
# once the page uses them. Its version is a digest of them all, so any change to the page is a
# new version that replaces the old copy in the browser.
set(digests "")
set(quoted "")
string(REPLACE "," ";" files "${FILES}")
foreach(file IN LISTS files)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "\"${file}\": \"${digest}\"")
endforeach()
set(later "")
string(REPLACE "," ";" later_files "${LATER}")
foreach(file IN LISTS later_files)
  list(APPEND later "\"${file}\"")
endforeach()
list(JOIN later ", " TRIZELLE_WEB_LATER)
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 TRIZELLE_WEB_VERSION)
list(JOIN quoted ", " TRIZELLE_WEB_FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
