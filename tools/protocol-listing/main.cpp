// Lists every message of the wire protocol: registered types in registration order with their
// packet ids, then the records that travel only inside them, each with its field count and, unless
// --summary is given, its fields.

#include "net/ProtocolMgr.h"

#include <google/protobuf/descriptor.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// A field that is neither repeated nor required falls through to "optional".
const char* labelName(const FieldDescriptor& f) {
    if (f.is_repeated()) return "repeated";
    return f.is_required() ? "required" : "optional";
}

// Message fields give their full name; any other field gives protobuf's name for its kind, so an
// enum field reads "enum" and not the name of its enum type.
std::string typeName(const FieldDescriptor& f) {
    if (f.type() == FieldDescriptor::TYPE_MESSAGE) return f.message_type()->full_name();
    return f.type_name();
}

void printMessage(const Descriptor& d, const std::string& id, bool fields) {
    std::printf("%s\t%s\t%d fields\t%s\n", d.full_name().c_str(), id.c_str(), d.field_count(),
                d.file()->name().c_str());
    if (!fields) return;
    for (int i = 0; i < d.field_count(); ++i) {
        const FieldDescriptor& f = *d.field(i);
        std::string dflt;
        // True only for a default written in the .proto, so an implicit zero or empty default
        // leaves the column bare.
        if (f.has_default_value()) {
            dflt = " [default = ";
            switch (f.cpp_type()) {
            case FieldDescriptor::CPPTYPE_STRING: dflt += "\"" + f.default_value_string() + "\""; break;
            case FieldDescriptor::CPPTYPE_BOOL: dflt += f.default_value_bool() ? "true" : "false"; break;
            case FieldDescriptor::CPPTYPE_INT32: dflt += std::to_string(f.default_value_int32()); break;
            case FieldDescriptor::CPPTYPE_INT64: dflt += std::to_string(f.default_value_int64()); break;
            // Enum, unsigned and floating-point defaults end here: the listing shows that a
            // default exists but not its value.
            default: dflt += "?"; break;
            }
            dflt += "]";
        }
        std::printf("  %d\t%s\t%s\t%s%s\n", f.number(), f.name().c_str(), labelName(f), typeName(f).c_str(),
                    dflt.c_str());
    }
}

// Appends a file after everything it imports. If a imports b and c, and b imports c, out becomes
// c, b, a. The caller passes the same out and seen for each message, so a file shared by several
// messages is entered once.
void collectFiles(const FileDescriptor* file, std::vector<const FileDescriptor*>& out,
                  std::set<const FileDescriptor*>& seen) {
    if (!seen.insert(file).second) return;
    for (int i = 0; i < file->dependency_count(); ++i) collectFiles(file->dependency(i), out, seen);
    out.push_back(file);
}

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is looked at; anything but --summary there leaves the fields on.
    bool fields = !(argc > 1 && std::strcmp(argv[1], "--summary") == 0);
    PkgMap& map = ProtocolMgr::create();

    std::vector<const FileDescriptor*> files;
    std::set<const FileDescriptor*> seenFiles;
    std::set<const Descriptor*> registered;
    int client = 0, server = 0;
    std::printf("# registered types\n");
    for (const ProtocolMgr::PkgType& t : ProtocolMgr::types()) {
        const Descriptor* d = map.GetPkg(t.id)->GetDescriptor();
        // Descriptors are compared by address, which works because a descriptor pool holds one
        // object per message type.
        registered.insert(d);
        collectFiles(d->file(), files, seenFiles);
        (std::strncmp(t.name, "Dce", 3) == 0 ? client : server) += 1;
        printMessage(*d, std::to_string(t.id), fields);
    }
    int records = 0;
    std::printf("# messages without a packet type\n");
    for (const FileDescriptor* file : files) {
        // This count covers top-level messages only; a message nested in another gets no line of
        // its own.
        for (int i = 0; i < file->message_type_count(); ++i) {
            const Descriptor* d = file->message_type(i);
            if (registered.count(d) != 0) continue;
            ++records;
            printMessage(*d, "-", fields);
        }
    }
    // The file count includes files reached only through imports, even those that added no line
    // above.
    std::printf("# %d client-to-server, %d server-to-client, %d without a packet type, %zu files\n", client,
                server, records, files.size());
    return 0;
}
