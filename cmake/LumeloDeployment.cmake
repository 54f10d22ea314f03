# Deployment settings: the web service hosts and the constants shared with
# those services. Each is a cache variable, so a deployment overrides it with
# -DLUMELO_<NAME>=value; the values land in deployment_defaults.h.
#
# A host is written the way it follows "http://" in an address: a name, with
# ":port" when the service does not listen on 80.

macro(lumelo_setting name default doc)
  set(LUMELO_${name} "${default}" CACHE STRING "${doc}")
endmacro()

# Live TV and channel lists
lumelo_setting(LIVE_ADDRESS_HOST   "live.lumelo.cn"      "Live-stream address service (TYUrl.Asp, YYt.Asp, Url.asp)")
lumelo_setting(SERVICE_TAG         "live.lumelo.cn"      "Domain name of the live-stream address service, used as the service tag of TV descriptors")
lumelo_setting(LIVE_TV_HOST        "tv.lumelo.cn"        "Live TV service (playlive.php)")
lumelo_setting(TV_ACCOUNT_CODE     "LM20061208"          "Default ten-character account code of TV descriptors")
lumelo_setting(PRODUCT_WEB_HOST    "www.lumelo.cn"       "Product web host: player movies, the start page")
lumelo_setting(RTSP_STREAM_SERVER  "rtsp.lumelo.cn"      "RTSP stream server (port 554)")
lumelo_setting(RTMP_STREAM_SERVER  "rtmp.lumelo.cn"      "RTMP stream server")
lumelo_setting(MMS_STREAM_SERVER   "mms.lumelo.cn"       "MMS stream server of the built-in channel list")
lumelo_setting(HTTP_STREAM_SERVER  "live.lumelo.cn:8080" "HTTP stream server of the built-in channel list")
lumelo_setting(MUSIC_VIDEO_HOST    "mv.lumelo.cn"        "Music-video information service (get-video-info)")
lumelo_setting(DJ_SITE_HOST        "dj.lumelo.cn"        "DJ music site")
# Music resolvers
lumelo_setting(MUSIC_BOX_HOST      "box.lumelo.cn"       "Music box service")
lumelo_setting(MUSIC_SEARCH_HOST   "music.lumelo.cn"     "Music search service")
# Video sites. The 56 and QQ page hosts are matched by length: 10, 6 and 16 characters.
lumelo_setting(VIDEO56_WWW_HOST    "www.56.com"          "56 video site www host (10 characters)")
lumelo_setting(VIDEO56_DOMAIN      "56.com"              "56 video site bare domain (6 characters)")
lumelo_setting(VIDEO56_INFO_HOST   "vxml.56.com"         "56 video information service")
lumelo_setting(QQ_PAGE_HOST        "page.video.qq.cn"    "QQ video page-script host (16 characters)")
lumelo_setting(QQ_ADDRESS_HOST     "vv.video.qq.com"     "QQ video address service")
# Search window and the video window
lumelo_setting(VIDEO_SEARCH_HOST   "so.lumelo.cn"        "Video search site")
lumelo_setting(ADDRESS_PARSE_HOST  "parse.lumelo.cn"     "Address-parsing site")
lumelo_setting(MAIN_VIDEO_HOST     "v1.lumelo.cn"        "Main video site")
lumelo_setting(SECOND_VIDEO_HOST   "v2.lumelo.cn"        "Second video site")
lumelo_setting(THIRD_VIDEO_HOST    "v3.lumelo.cn"        "Third video site")
lumelo_setting(ADDRESS_SCRIPT_HOST "url.lumelo.cn"       "Address-resolving script")
lumelo_setting(CATALOGUE_HOST      "cover.lumelo.cn"     "Music catalogue site (cover art)")
# Constants shared with the services that make zevo bodies and check signatures
lumelo_setting(BASE64_ALPHABET     "v1ShOBmfzKAF/D65wjZgGJUxP2WVIcirsk8o4uERyQq30XpadYNlteHMnCL9b7+T" "Base64 alphabet of zevo bodies (64 characters, own order)")
lumelo_setting(HEX_TAG             "4C554D454C4F5456"    "Hex tag appended by the descriptor encoder (16 upper-case characters)")
lumelo_setting(SIGN_PREFIX         "LmTv8"               "Signing prefix (5 characters)")
lumelo_setting(SIGN_BASE_DATE      "2006-12-08 00:00:00" "Signing base date, local time")
lumelo_setting(SIGN_NUMBER         "200612080"           "Signing number (9 digits)")

set(LUMELO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/deployment_defaults.h.in
               ${LUMELO_GENERATED_DIR}/deployment_defaults.h @ONLY)
