#pragma once
// Registers the component types of every library the app is built with, through each
// library's own registration function.
namespace Fernlark::Runner {

void RegisterComponentLibraries();

}  // namespace Fernlark::Runner
