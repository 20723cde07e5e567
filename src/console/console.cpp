// filled in below
namespace wexa {}
