# The plug-in: identity, JUCE modules and the folders that make up its code.

# Short enough for the about box's link (215 pixels at Open Sans Light 24).
set (TESSARY_WEBSITE "https://brakewell.example" CACHE INTERNAL "The maker's web address")

juce_add_plugin (Tessary
    COMPANY_NAME "Brakewell"
    COMPANY_WEBSITE "${TESSARY_WEBSITE}"
    COMPANY_EMAIL ""
    BUNDLE_ID "com.brakewell.tessary"
    PLUGIN_MANUFACTURER_CODE Bwek
    PLUGIN_CODE Pmox
    PRODUCT_NAME "Tessary"
    VERSION 1.1.3
    FORMATS VST3
    VST3_CATEGORIES Fx Reverb
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

# The module exports its three entry points and nothing else: every target
# built into it compiles at hidden visibility (JUCE sets this for its own two
# targets; stated here so that it holds whatever JUCE does), and the module's
# link keeps only the entry points in its dynamic symbol table.
set_target_properties (Tessary Tessary_VST3 PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

set (TESSARY_VST3_EXPORTS ${PROJECT_SOURCE_DIR}/cmake/VST3Exports.map)
target_link_options (Tessary_VST3 PRIVATE "LINKER:--version-script=${TESSARY_VST3_EXPORTS}")
set_property (TARGET Tessary_VST3 APPEND PROPERTY LINK_DEPENDS ${TESSARY_VST3_EXPORTS})

target_compile_definitions (Tessary
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=0
        TESSARY_WEBSITE="${TESSARY_WEBSITE}")

target_link_libraries (Tessary
    PRIVATE
        TessaryBinaryData
        tessary_engine
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

target_include_directories (Tessary PUBLIC ${PROJECT_SOURCE_DIR})

add_subdirectory (outside)
add_subdirectory (presets)
add_subdirectory (plugin)
add_subdirectory (ui)
add_subdirectory (editor)
