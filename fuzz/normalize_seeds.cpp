// Starting inputs of fuzz_normalize: small scores in the layouts and wrappings the normaliser
// takes, written into the folder given as the argument. The corpus's own files join them.
#include <fstream>
#include <string>

namespace {

// Writes the bytes unchanged, in binary mode, to folder/name. A file that cannot be opened is
// silently left unwritten.
void Write(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 unless exactly one argument, the output folder, is given.
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    // One bar with a tie started in voice 1 and a rest in voice 2 behind a backup, and a second
    // bar where the tie stops.
    const std::string score =
        "<score-partwise><part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions><time><beats>4"
        "</beats><beat-type>4</beat-type></time></attributes><note><pitch><step>C</step><octave>4</octave></pitch>"
        "<duration>4</duration><tie type=\"start\"/><voice>1</voice></note><backup><duration>4</duration></backup>"
        "<note><rest/><duration>8</duration><voice>2</voice></note></measure><measure number=\"2\"><note><pitch>"
        "<step>C</step><octave>4</octave></pitch><duration>4</duration><tie type=\"stop\"/></note></measure></part>"
        "</score-partwise>";
    Write(folder, "oneline.xml", score);
    // A timewise layout, parts inside measures, for the normaliser to turn around.
    Write(folder, "timewise.xml",
          "<score-timewise><measure number=\"1\"><part id=\"P1\"><attributes><divisions>1</divisions></attributes>"
          "<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration></note></part></measure>"
          "</score-timewise>");
    // Entity b expands to three copies of a, inside an internal DOCTYPE subset.
    Write(folder, "entities.xml",
          "<!DOCTYPE score-partwise [<!ENTITY a \"x\"><!ENTITY b \"&a;&a;&a;\">]><score-partwise>"
          "<movement-title>&b;</movement-title></score-partwise>");
    // The same score as oneline.xml behind a UTF-8 byte order mark.
    Write(folder, "bom.xml", "\xEF\xBB\xBF" + score);
    return 0;
}
