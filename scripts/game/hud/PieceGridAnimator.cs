using VantleEngine;

// Moves six HUD pieces between a 3 x 2 spread layout and the centre with a per-frame easing, slides the
// bottom-right piece back to its corner at the start, shows the gear object from second gear on, and
// offers anchors for hint bubbles.
public class PieceGridAnimator : MonoBehaviour
{
    public GameObject pieceTopLeft;
    public GameObject pieceTopCentre;
    public GameObject pieceTopRight;
    public GameObject unusedA;
    public GameObject pieceBottomLeft;
    public GameObject pieceBottomCentre;
    public GameObject pieceBottomRight;
    public GameObject anchorA;
    public GameObject anchorB;
    public GameObject anchorC;
    public GameObject gearObject;
    public GameObject unusedB;
    public GameObject anchorD;
    public GameObject anchorE;
    public float spreadX = 1.5f;
    public float spreadY = 1.5f;
    public bool gathering;
    public bool raising;
    public bool cornerMoving;
    public bool gathered;
    public int arrivedCount;
    public int pieceCount = 6;
    public float arriveEpsilon = 0.0001f;
    public float easeDivisor = 8f;

    public void Idle()
    {
    }

    public void Reset()
    {
        gathering = raising = gathered = false;
        SetLayout(true);
    }

    public void SetLayout(bool spread)
    {
        SetGearObjectActive(false);
        for (int i = 0; i < 6; ++i)
        {
            GameObject piece = Piece(i);
            if (piece != null)
            {
                Vector2 p = spread ? SpreadTarget(i) : Vector2.zero;
                piece.transform.localPosition = new Vector3(p.x, p.y, 0f);
            }
        }
        gathering = raising = cornerMoving = false;
    }

    public void Gather() { gathering = true; }
    public void Raise() { raising = true; }
    public void StartCornerMove() { cornerMoving = true; }
    public bool IsMoving() { return gathering || raising; }
    public bool IsGathered() { return gathered; }

    public void SetGearObjectActive(bool on)
    {
        if (gearObject != null)
            gearObject.active = on;
    }

    // Pieces in the order top-left, top-centre, top-right, bottom-left, bottom-centre, bottom-right.
    public GameObject Piece(int index)
    {
        switch (index)
        {
        case 0: return pieceTopLeft;
        case 1: return pieceTopCentre;
        case 2: return pieceTopRight;
        case 3: return pieceBottomLeft;
        case 4: return pieceBottomCentre;
        case 5: return pieceBottomRight;
        }
        return null;
    }

    public Vector2 SpreadTarget(int index)
    {
        float x = (index % 3 - 1) * spreadX;
        float y = index < 3 ? spreadY : -spreadY;
        return new Vector2(x, y);
    }

    public Vector2 RaisedTarget(int index)
    {
        return index < 3 ? new Vector2(0f, spreadY) : SpreadTarget(index);
    }

    public Vector3 GetAnchorAPosition() { return anchorA.transform.position; }
    public Vector3 GetAnchorBPosition() { return anchorB.transform.position; }
    public Vector3 GetAnchorCPosition() { return anchorC.transform.position; }
    public Vector3 GetAnchorEPosition() { return anchorE.transform.position; }

    public Vector3 GetAnchorDRaisedPosition()
    {
        Vector3 p = anchorD.transform.position;
        p.z -= 0.5f;
        return p;
    }

    public void SetAnchorARaised(bool raised) { SetDepth(anchorA, raised); }
    public void SetAnchorBRaised(bool raised) { SetDepth(anchorB, raised); }
    public void SetAnchorCRaised(bool raised) { SetDepth(anchorC, raised); }

    private static void SetDepth(GameObject anchor, bool raised)
    {
        Vector3 p = anchor.transform.position;
        p.z = raised ? -0.5f : 0f;
        anchor.transform.position = p;
    }

    public void Update()
    {
        StepGrid();
        StepCorner();
    }

    // One easing step; the arrival test is on the step, not on the distance left.
    public Vector2 MoveToward(Vector2 current, Vector2 target)
    {
        easeDivisor = cornerMoving ? 32f : 8f;
        float dx = (target.x - current.x) / easeDivisor;
        float dy = (target.y - current.y) / easeDivisor;
        if (Mathf.Abs(dx) < arriveEpsilon && Mathf.Abs(dy) < arriveEpsilon)
            arrivedCount++;
        return new Vector2(current.x + dx, current.y + dy);
    }

    public void StepGrid()
    {
        if (!gathering && !raising)
            return;
        arrivedCount = 0;
        for (int i = 0; i < 6; ++i)
        {
            GameObject piece = Piece(i);
            if (piece == null)
                continue;
            Vector2 target = gathering ? Vector2.zero : RaisedTarget(i);
            Vector3 local = piece.transform.localPosition;
            Vector2 next = MoveToward(new Vector2(local.x, local.y), target);
            piece.transform.localPosition = new Vector3(next.x, next.y, 0f);
        }
        if (arrivedCount == pieceCount)
        {
            if (!raising)
                gathered = true;
            gathering = raising = false;
            arrivedCount = 0;
        }
    }

    public void StepCorner()
    {
        if (!cornerMoving)
            return;
        arrivedCount = 0;
        if (pieceBottomRight != null)
        {
            Vector3 local = pieceBottomRight.transform.localPosition;
            Vector2 next = MoveToward(new Vector2(local.x, local.y), new Vector2(spreadX, -spreadY));
            pieceBottomRight.transform.localPosition = new Vector3(next.x, next.y, 0f);
        }
        if (arrivedCount == 1)
            cornerMoving = false;
    }
}
