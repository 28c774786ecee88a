// The 2D physics components, as layouts name them. Collider2D is the base a reference to any
// collider names (a list of walls); a layout adds one of its kinds.
#include "Layout/EngineDeclarations.h"
#include "Physics/BoxCollider2D.h"
#include "Physics/CircleCollider2D.h"
#include "Physics/PolygonCollider2D.h"
#include "Physics/Rigidbody2D.h"

// Registers the rigid body, the collider base and three collider shapes with ComponentRegistry, so
// that a layout can name them and set their properties. Each Field ties the name written in a
// layout to a getter and a setter, and the value's C++ type picks its ValueCodec. The shapes name
// their base by string through Extends, so "Collider2D" must be spelled the same there as in its
// own declaration.
void Engine::Declarations::DeclarePhysicsComponentTypes() {
  using R = ComponentRegistry;
  R::Declare<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
      .Field("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
      .Field("drag", &Rigidbody2D::drag, &Rigidbody2D::SetDrag)
      .Field("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag)
      .Field("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
      .Field("bullet", &Rigidbody2D::isBullet, &Rigidbody2D::SetBullet);
  R::Declare<Collider2D>("Collider2D")
      .Field("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
      .Field("offset", &Collider2D::offset, &Collider2D::SetOffset)
      .Field("friction", &Collider2D::friction, &Collider2D::SetFriction)
      .Field("bounciness", &Collider2D::bounciness, &Collider2D::SetBounciness);
  // Adds only the size; trigger, offset, friction and bounciness are declared once, on the base.
  R::Declare<BoxCollider2D>("BoxCollider2D")
      .Extends("Collider2D")
      .Field("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
  R::Declare<CircleCollider2D>("CircleCollider2D")
      .Extends("Collider2D")
      .Field("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
  R::Declare<PolygonCollider2D>("PolygonCollider2D")
      .Extends("Collider2D")
      .Field("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints);
}
