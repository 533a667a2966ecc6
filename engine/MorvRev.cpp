// placeholder
namespace Morv { int placeholder() { return 0; } }
