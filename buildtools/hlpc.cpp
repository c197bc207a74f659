// The help compiler: makes VLR.HLP from the topic sources (data/help/*.txt,
// see data/help/README.md), or turns a VLR.HLP back into source form.
//
//   hlpc OUT.HLP SOURCE.txt...   merge the sources by topic number and write OUT.HLP
//   hlpc --dump FILE.HLP         print the topics of FILE.HLP as one source
#include <map>

#include "merge_tool.h"
#include "setup/help_file.h"

int main(int argc, char** argv) {
  tool::MergeTool t;
  t.name = "hlpc";
  t.usage = "usage: hlpc OUT.HLP SOURCE.txt...\n       hlpc --dump FILE.HLP\n";
  t.build = [](const std::vector<tool::SourceFile>& sources, std::string& image, std::string& error) {
    std::map<int, vlr::HelpTopicSource> topics;
    for (const tool::SourceFile& s : sources)
      if (!vlr::parseHelpSource(s.text, s.path, topics, error)) return false;
    return vlr::buildHelpImage(topics, image, error);
  };
  t.dump = [](const std::string&, const std::string& image, std::string& source, std::string& error) {
    std::map<int, vlr::HelpTopicSource> topics;
    if (!vlr::helpTopicsOfImage(image, topics, error)) return false;
    source = vlr::formatHelpSource(topics);
    return true;
  };
  return tool::runMergeTool(t, argc, argv);
}
