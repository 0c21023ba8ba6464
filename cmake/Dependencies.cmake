find_package(Threads REQUIRED)
find_package(OpenCV 4.6 REQUIRED COMPONENTS core imgproc imgcodecs highgui photo)
find_package(JPEG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TinyXml2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(PangoCairo REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(Xcb REQUIRED IMPORTED_TARGET xcb)

# Only the decoder module and the drawn test scenes use it. The definition makes it give texts in UTF-8.
find_package(ZXing 1.4 REQUIRED)
target_compile_definitions(ZXing::ZXing INTERFACE ZX_USE_UTF8)
