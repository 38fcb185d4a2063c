#pragma once
// Addresses of the catalogue and its images.
//
// A catalogue may list absolute addresses ("https://cdn.example/books/cat.png") or addresses
// relative to the catalogue's own folder ("animals/cat.png"), so a pack can be moved to another
// server, or bundled with the app, without rewriting it. The catalogue address itself may be
// relative too: it then names a file of the app's assets ("books/catalogue.json"), served through
// a file address.
//
// Only http, https and file addresses inside the app's assets are fetched from a catalogue:
// a downloaded catalogue must not make the app read the user's files or speak other protocols.
#include <string>
#include <string_view>

namespace Fernlark::Coloring {

class ResourceAddress {
public:
    // Whether the address starts with a scheme ("https:", "file:").
    static bool HasScheme(std::string_view url);
    // The catalogue address for a setting: as it stands when it has a scheme, else the file
    // address of that asset (empty when there is no such asset).
    static std::string CatalogueAddress(std::string_view setting);
    // `url` resolved against the folder of `catalogueUrl`. Empty (refused) when a relative address
    // climbs out with "..", starts at the root, or the catalogue address has no folder.
    static std::string Resolve(std::string_view catalogueUrl, std::string_view url);
    // http or https, or a file address whose path lies inside the asset root.
    static bool IsFetchable(std::string_view url);
};

}  // namespace Fernlark::Coloring
